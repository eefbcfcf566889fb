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

// How a text file another tool may have written is stored: in the ANSI code page
// without a mark, or with a byte-order mark in UTF-8 or UTF-16 LE (PowerShell's
// Out-File, Notepad's "Unicode").
enum class TextEncoding { Ansi, Utf8WithMark, Utf16LeWithMark };
TextEncoding encodingOf(std::string_view bytes);
// The file's bytes as UTF-8 text, its mark removed.
std::string utf8FromFileBytes(std::string_view bytes, TextEncoding encoding);
// UTF-8 text as bytes in `encoding`, its mark first; throws where ANSI lacks a character.
std::string fileBytesFromUtf8(std::string_view utf8, TextEncoding encoding);

}  // namespace toolkit
