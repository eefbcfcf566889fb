#pragma once
// Conversions at the edges: UTF-8 inside the program, UTF-16 for the W API,
// the system ANSI code page for the list and options files and the history.
#include <string>
#include <string_view>

namespace toolkit {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
std::string utf8FromAnsi(std::string_view ansi);
// Throws when the code page lacks a character: a list or options file saved
// with '?' in place of it would name another file.
std::string ansiFromUtf8(std::string_view utf8);
// Writes '?' for each character the code page lacks (and for bytes that are no
// UTF-8): for a log, which is read by people and must never lose a line for one
// character.
std::string ansiFromUtf8Lossy(std::string_view utf8);

}  // namespace toolkit
