/*
 * Check box wrapper: it grows to fit its text and check mark, reports clicks through onClick, and
 * draws its focus around the whole box when it has no text.
 */
#include "check_box.h"

#include "form.h"

namespace toolkit {

void CheckBox::create(Form& parent, const CheckBoxArgs& args) {
    DWORD style = BS_AUTOCHECKBOX | WS_TABSTOP;
    if (args.boxRight) style |= BS_RIGHTBUTTON;
    createWindow(parent, L"BUTTON", style, 0, args);
    // Widens the control to fit its text plus check-mark room scaled to the form's DPI; it never
    // shrinks it.
    growToText(parent.scale(checkMarkRoom));
    // The class draws the focus around the text: a box without text would never show it.
    withoutText_ = args.text.empty();
    // Only a box without text needs the subclass that paints the focus rectangle.
    if (withoutText_) watchOwnMessages();
}

bool CheckBox::onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (withoutText_ && paintFocusAroundControl(message, wParam, lParam, result)) return true;
    return Control::onOwnMessage(message, wParam, lParam, result);
}

bool CheckBox::checked() const {
    return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::setChecked(bool value) {
    // Setting the current value again returns early, so onClick runs only on a real change.
    if (value == checked()) return;
    SendMessageW(hwnd(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (onClick) onClick();
}

void CheckBox::onCommand(int notificationCode) {
    if (notificationCode == BN_CLICKED && onClick) onClick();
}

}  // namespace toolkit
