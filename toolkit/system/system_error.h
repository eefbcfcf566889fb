#pragma once
// Failures of system calls become exceptions carrying the system's own message text.
#include <stdexcept>
#include <string>

namespace toolkit {

// The system's message for an error code (GetLastError), without trailing line breaks.
std::string systemErrorText(unsigned long code);

// Throws std::runtime_error("<what>: <system text>") for `code`.
[[noreturn]] void throwSystemError(const std::string& what, unsigned long code);
// The same with GetLastError().
[[noreturn]] void throwLastError(const std::string& what);

}  // namespace toolkit
