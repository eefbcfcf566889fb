#include "label.h"

#include <algorithm>
#include <string>

namespace toolkit {

void Label::create(Form& parent, const ControlArgs& args) {
    // SS_NOPREFIX: an ampersand in a label is text, not a mnemonic.
    createWindow(parent, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, args);
}

void Label::fitToText() {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd(), text.data(), static_cast<int>(text.size()))));
    HDC dc = GetDC(hwnd());
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0)));
    RECT needed{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(hwnd(), dc);
    RECT now{};
    GetClientRect(hwnd(), &now);
    SetWindowPos(hwnd(), nullptr, 0, 0, std::max(now.right, needed.right),
                 std::max(now.bottom, needed.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace toolkit
