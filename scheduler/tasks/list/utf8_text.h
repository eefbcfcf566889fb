#pragma once
// Character counting on UTF-8 text. The list format counts characters (the
// 36-character display cut, the five characters of a time key that could not be
// read as a time), never bytes. Names the program compares without regard to
// case (AM/PM designators, its own file names) are compared by their ASCII letters.
#include <cstddef>
#include <string>
#include <string_view>

namespace tasks {

// Number of characters: every byte that is not a continuation byte starts one,
// so malformed input still counts predictably.
std::size_t characterCount(std::string_view text);

// The first `count` characters of `text` (all of it when it is shorter).
std::string_view leadingCharacters(std::string_view text, std::size_t count);

// Equal when A-Z are taken for a-z; other bytes, UTF-8 ones too, must match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tasks
