/*
 * A push button whose clicks, including Enter on the focused button, run onClick.
 */
#include "button.h"

namespace toolkit {

void Button::create(Form& parent, const ControlArgs& args) {
    createWindow(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, args);
}

bool Button::onEnterKey() {
    // BM_CLICK makes the button send its own BN_CLICKED, so Enter reaches onClick through
    // onCommand.
    SendMessageW(hwnd(), BM_CLICK, 0, 0);
    return true;
}

void Button::onCommand(int notificationCode) {
    if (notificationCode == BN_CLICKED && onClick) onClick();
}

}  // namespace toolkit
