#include "link_label.h"

#include "form.h"

namespace toolkit {

void LinkLabel::create(Form& parent, const ControlArgs& args) {
    // SS_NOTIFY: the label reports clicks, and takes the mouse instead of passing it through.
    createWindow(parent, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, args);
    // Its own font first: the size follows it.
    setFont({L"Tahoma", 0, false, true});
    fitToText();
}

void LinkLabel::onCommand(int notificationCode) {
    if (notificationCode == STN_CLICKED && onClick) onClick();
}

HBRUSH LinkLabel::onColor(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_HOTLIGHT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace toolkit
