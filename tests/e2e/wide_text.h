#pragma once
// Text conversions of the driver: UTF-16 at the Win32 calls, UTF-8 for the probe
// log, the system ANSI code page for the scheduler's own files.
#include <string>

namespace e2e {

std::wstring fromUtf8(const std::string& text);
std::string toUtf8(const std::wstring& text);
// The bytes the scheduler expects in its files (CP_ACP).
std::string toAnsi(const std::wstring& text);
std::wstring fromAnsi(const std::string& text);

}  // namespace e2e
