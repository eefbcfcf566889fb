#include "list_box.h"

#include <algorithm>

#include "system/text_encoding.h"

namespace toolkit {

void ListBox::create(Form& parent, const ControlArgs& args) {
    createWindow(parent, L"LISTBOX",
                 LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT | WS_VSCROLL | WS_TABSTOP,
                 WS_EX_CLIENTEDGE,
                 args);
}

void ListBox::setItems(const std::vector<std::string>& items) {
    const UnwatchedBurst burst(*this);
    SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd(), LB_RESETCONTENT, 0, 0);
    // Room for every line at once: grown line by line, a long list is copied again and again.
    std::size_t characters = 0;
    for (const std::string& line : items) characters += line.size() + 1;
    SendMessageW(hwnd(), LB_INITSTORAGE, items.size(), characters * sizeof(wchar_t));
    for (const std::string& line : items) {
        const std::wstring text = widen(line);
        SendMessageW(hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int ListBox::count() const { return static_cast<int>(SendMessageW(hwnd(), LB_GETCOUNT, 0, 0)); }

std::string ListBox::item(int index) const {
    const LRESULT length = SendMessageW(hwnd(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(hwnd(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return narrow(text);
}

int ListBox::itemIndex() const {
    const LRESULT index = SendMessageW(hwnd(), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void ListBox::setItemIndex(int index) {
    SendMessageW(hwnd(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ListBox::itemAt(POINT clientPoint) const {
    const LRESULT hit = SendMessageW(hwnd(), LB_ITEMFROMPOINT, 0,
                                     MAKELPARAM(clientPoint.x, clientPoint.y));
    // The high word is set when the point lies outside every line.
    return HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
}

void ListBox::onCommand(int notificationCode) {
    if (notificationCode == LBN_SELCHANGE && onClick) onClick();
}

bool ListBox::onEnterKey() {
    if (!onEnter) return false;
    onEnter();
    return true;
}

LRESULT ListBox::onListKey(UINT virtualKey) { return onKey && onKey(virtualKey) ? -2 : -1; }

void ListBox::onContextMenu(POINT screenPoint, bool byKeyboard) {
    if (!onLineMenu) return;
    int index = itemIndex();
    if (byKeyboard) {
        RECT line{};
        if (index < 0 || SendMessageW(hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(&line)) == LB_ERR)
            return;
        // Under the line, where the eye already is; inside the list when the line is scrolled away.
        RECT client{};
        GetClientRect(hwnd(), &client);
        screenPoint = {line.left + (line.bottom - line.top), std::clamp(line.bottom, client.top, client.bottom)};
        ClientToScreen(hwnd(), &screenPoint);
    } else {
        POINT client = screenPoint;
        ScreenToClient(hwnd(), &client);
        const int hit = itemAt(client);
        if (hit < 0) return;
        if (hit != index) {
            setItemIndex(hit);
            if (onClick) onClick();
        }
        index = hit;
    }
    onLineMenu(index, screenPoint);
}

}  // namespace toolkit
