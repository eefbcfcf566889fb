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

std::string systemErrorText(unsigned long code, const std::string& insert) {
    // The text comes without inserts (FormatMessage would read one argument for
    // every insert the text has); "%1" is put in here, "%10" and the others stay.
    std::string text = systemErrorText(code);
    for (std::size_t at = 0; (at = text.find("%1", at)) != std::string::npos;) {
        if (at + 2 < text.size() && text[at + 2] >= '0' && text[at + 2] <= '9') {
            at += 2;
            continue;
        }
        text.replace(at, 2, insert);
        at += insert.size();
    }
    return text;
}

void throwSystemError(const std::string& what, unsigned long code) {
    throw std::runtime_error(what + ": " + systemErrorText(code));
}

void throwLastError(const std::string& what) {
    throwSystemError(what, GetLastError());
}

}  // namespace toolkit
