#include "system/system_error.h"

#include <windows.h>

#include "system/text_encoding.h"

namespace toolkit {

std::string systemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        // No text for this code: the number is all the user can report.
        return "Systemfehler " + std::to_string(code);
    }
    std::wstring text(buffer, length);
    LocalFree(buffer);
    // The message box adds its own layout; the system's text ends in CR LF.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    return narrow(text);
}

void throwSystemError(const std::string& what, unsigned long code) {
    throw std::runtime_error(what + ": " + systemErrorText(code));
}

void throwLastError(const std::string& what) {
    throwSystemError(what, GetLastError());
}

}  // namespace toolkit
