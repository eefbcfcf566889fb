/*
 * Wraps a Windows pop-up menu whose text items each keep an identifier and a handler alongside the
 * menu. Items and separators are appended in order. Popup shows the menu, gets the chosen
 * identifier back from TrackPopupMenu, and then runs the handlers kept under that identifier.
 */
#include "popup_menu.h"

#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {
    if (!menu_) throwLastError("Menü nicht erstellt");
}

PopupMenu::~PopupMenu() { DestroyMenu(menu_); }

void PopupMenu::addItem(int id, const std::string& caption, std::function<void()> onClick) {
    if (!AppendMenuW(menu_, MF_STRING, static_cast<UINT_PTR>(id), widen(caption).c_str())) {
        throwLastError("Menüeintrag nicht erstellt");
    }
    // Handlers are matched by identifier, so two items with one identifier both run when it is
    // chosen.
    items_.push_back({id, std::move(onClick)});
}

void PopupMenu::addSeparator() {
    if (!AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr)) throwLastError("Menüeintrag nicht erstellt");
}

void PopupMenu::setCaption(int id, const std::string& caption) {
    if (!ModifyMenuW(menu_, static_cast<UINT>(id), MF_BYCOMMAND | MF_STRING,
                     static_cast<UINT_PTR>(id), widen(caption).c_str())) {
        throwLastError("Menüeintrag nicht geändert");
    }
}

std::string PopupMenu::caption(int id) const {
    // A caption longer than 255 characters comes back cut.
    wchar_t text[256] = L"";
    GetMenuStringW(menu_, static_cast<UINT>(id), text, 256, MF_BYCOMMAND);
    return narrow(text);
}

void PopupMenu::popup(HWND owner, POINT screenPoint) {
    // Without the owner in front the menu would not close on a click elsewhere.
    SetForegroundWindow(owner);
    // TPM_RETURNCMD returns the identifier instead of sending WM_COMMAND, and returns 0 when
    // nothing is chosen.
    const int chosen = static_cast<int>(TrackPopupMenu(
        menu_, TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screenPoint.x, screenPoint.y, 0,
        owner, nullptr));
    // The posted empty message makes the owner's thread pass through its message loop once after
    // the menu closes.
    PostMessageW(owner, WM_NULL, 0, 0);
    for (const Item& item : items_) {
        if (item.id == chosen && item.onClick) item.onClick();
    }
}

void PopupMenu::popupAtCursor(HWND owner) {
    POINT cursor{};
    GetCursorPos(&cursor);
    popup(owner, cursor);
}

}  // namespace toolkit
