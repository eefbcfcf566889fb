/*
 * Radio buttons that keep their group themselves. Each object holds its checked state and copies
 * it into the button. becomeSelected clears every other RadioButton under the same parent window,
 * then checks this one and runs onClick.
 */
#include "radio_button.h"

#include "form.h"

namespace toolkit {

void RadioButton::create(Form& parent, const ControlArgs& args) {
    createWindow(parent, L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, 0, args);
    // The text's width is widened by the room for the round mark, scaled by the form.
    growToText(parent.scale(checkMarkRoom));
}

void RadioButton::setChecked(bool value) {
    if (value == checked_) return;
    if (!value) {
        checked_ = false;
        SendMessageW(hwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
        return;
    }
    becomeSelected();
}

void RadioButton::onCommand(int notificationCode) {
    // A click on the button that is already selected changes nothing and runs no handler.
    if (notificationCode != BN_CLICKED || checked_) return;
    if (SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED) becomeSelected();
}

void RadioButton::becomeSelected() {
    for (HWND sibling = GetWindow(GetParent(hwnd()), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // Siblings are found through the Control pointer in their user data; children of other
        // kinds fail the cast and are skipped.
        auto* other = dynamic_cast<RadioButton*>(
            reinterpret_cast<Control*>(GetWindowLongPtrW(sibling, GWLP_USERDATA)));
        if (other && other != this) {
            other->checked_ = false;
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    checked_ = true;
    SendMessageW(hwnd(), BM_SETCHECK, BST_CHECKED, 0);
    if (onClick) onClick();
}

}  // namespace toolkit
