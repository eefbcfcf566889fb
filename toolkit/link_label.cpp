#include "link_label.h"

#include "form.h"

namespace toolkit {
namespace {

// Windows' own hot-light colour: a blue that reads on white and on the button face.
constexpr COLORREF kLinkBlue = RGB(0x00, 0x66, 0xCC);

}  // namespace

COLORREF readableLinkColor(COLORREF hotLight, COLORREF background, COLORREF text) {
    if (contrastRatio(hotLight, background) >= kReadableContrast) return hotLight;
    if (contrastRatio(kLinkBlue, background) >= kReadableContrast) return kLinkBlue;
    return text;
}

void LinkLabel::create(Form& parent, const ControlArgs& args) {
    // SS_NOTIFY: the label reports clicks, and takes the mouse instead of passing it through.
    // WS_TABSTOP: a link is reached with the keyboard like a button.
    createWindow(parent, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY | WS_TABSTOP, 0, args);
    // Its own font first: the size follows it.
    setFont({L"Tahoma", 0, false, true});
    fitToText();
    watchOwnMessages();
}

void LinkLabel::click() {
    if (onClick) onClick();
}

void LinkLabel::onCommand(int notificationCode) {
    if (notificationCode == STN_CLICKED) click();
}

bool LinkLabel::onEnterKey() {
    click();
    return true;
}

bool LinkLabel::onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (paintFocusAroundControl(message, wParam, lParam, result)) return true;
    if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        click();
        return true;
    }
    return Label::onOwnMessage(message, wParam, lParam, result);
}

HBRUSH LinkLabel::onColor(HDC dc) {
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    SetTextColor(dc, readableLinkColor(GetSysColor(COLOR_HOTLIGHT), background, GetSysColor(COLOR_BTNTEXT)));
    SetBkColor(dc, background);
    return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace toolkit
