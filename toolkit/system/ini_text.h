#pragma once
// The text of an ini file read as the system's profile functions read it: names
// without regard to case, blanks around names and values ignored, the first
// match counts. Portable, so that it can be fuzzed on any machine.
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The value of `key` in `section`, its blanks and enclosing quotes removed; none when missing.
std::optional<std::string_view> iniValue(std::string_view text, std::string_view section, std::string_view key);

// The value as an integer (leading blanks, a sign, the digits up to the first
// other character; no digits give 0); none when the key is missing or empty.
std::optional<int> iniInteger(std::string_view text, std::string_view section, std::string_view key);

// `text` with `key` in `section` set to `value`, as the profile functions write it: the
// line of the key the reading finds becomes "key=value"; without one, that line follows
// the last line of the section; without the section, both go at the end. Everything
// else stays as it was.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace toolkit
