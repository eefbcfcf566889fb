#pragma once
// Character counting on UTF-8 text. The list format counts characters (the
// 36-character display cut, the five characters of a time key that could not be
// read as a time), never bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace tasks {

// Number of characters: every byte that is not a continuation byte starts one,
// so malformed input still counts predictably.
std::size_t characterCount(std::string_view text);

// The first `count` characters of `text` (all of it when it is shorter).
std::string_view leadingCharacters(std::string_view text, std::size_t count);

}  // namespace tasks
