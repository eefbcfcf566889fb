#pragma once
// UTF-8 texts of the session core for the W functions, without the heap.
#include <windows.h>

namespace session {

// A UTF-8 text as UTF-16, cut where it does not fit.
template <int Size>
struct WideText {
    explicit WideText(const char* utf8) {
        if (!MultiByteToWideChar(CP_UTF8, 0, utf8, -1, chars, Size)) chars[Size - 1] = L'\0';
    }
    wchar_t chars[Size] = {};
};

}  // namespace session
