#pragma once
// Failures of system calls become exceptions carrying the system's own message text.
#include <stdexcept>
#include <string>

namespace toolkit {

// The system's message for an error code (GetLastError), without trailing line breaks.
std::string systemErrorText(unsigned long code);
// The same with `insert` in place of the "%1" that some texts carry for the file
// they are about ("%1 ist keine zulässige Win32-Anwendung.").
std::string systemErrorText(unsigned long code, const std::string& insert);

// Throws std::runtime_error("<what>: <system text>") for `code`.
[[noreturn]] void throwSystemError(const std::string& what, unsigned long code);
// The same with GetLastError().
[[noreturn]] void throwLastError(const std::string& what);

}  // namespace toolkit
