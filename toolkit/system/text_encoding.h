#pragma once
// Conversions at the edges: UTF-8 inside the program, UTF-16 for the W API,
// the system ANSI code page for the list and options files.
#include <string>
#include <string_view>

namespace toolkit {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
std::string utf8FromAnsi(std::string_view ansi);
std::string ansiFromUtf8(std::string_view utf8);

}  // namespace toolkit
