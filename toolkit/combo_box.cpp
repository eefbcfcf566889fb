#include "combo_box.h"

#include "form.h"
#include "system/text_encoding.h"

namespace toolkit {

void ComboBox::create(Form& parent, const ControlArgs& args, const std::vector<std::string>& items) {
    // The window's height is that of the open list: the closed box takes its own from the font.
    ControlArgs open = args;
    open.bounds.height = args.bounds.height + 4 + 14 * static_cast<int>(items.size());
    createWindow(parent, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, open);
    for (const std::string& item : items) SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
}

int ComboBox::itemIndex() const { return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)); }

void ComboBox::setItemIndex(int index) { SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void ComboBox::onCommand(int notificationCode) {
    if (notificationCode == CBN_SELCHANGE && onChange) onChange();
}

}  // namespace toolkit
