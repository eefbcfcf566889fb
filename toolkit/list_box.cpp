#include "list_box.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "system/text_encoding.h"

namespace toolkit {

void ListBox::create(Form& parent, const ControlArgs& args) {
    createWindow(parent, WC_LISTVIEWW,
                 LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                 WS_EX_CLIENTEDGE, args);
    SendMessageW(hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    SendMessageW(hwnd(), LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    fitColumn();
    watchOwnMessages();
}

void ListBox::setItems(const std::vector<std::string>& items) {
    // Kept strings keep their storage: a rebuild after an edit allocates only for lines that grew.
    items_ = items;
    // The control holds no text: it asks for the lines it draws (LVN_GETDISPINFO).
    SendMessageW(hwnd(), LVM_SETITEMCOUNT, items_.size(), 0);
    // The lines are new: no selection until the program sets one.
    setItemIndex(-1);
    fitColumn();
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int ListBox::count() const { return static_cast<int>(items_.size()); }

std::string ListBox::item(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : std::string();
}

int ListBox::nextLine(int from, UINT flags) const {
    return static_cast<int>(SendMessageW(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(from), flags));
}

int ListBox::itemIndex() const {
    // With one selection the selected line is nearly always the focused one: asked first, it
    // spares the search through every line that the list view does for "the next selected".
    const int focused = nextLine(-1, LVNI_FOCUSED | LVNI_SELECTED);
    if (focused >= 0) return focused;
    if (SendMessageW(hwnd(), LVM_GETSELECTEDCOUNT, 0, 0) == 0) return -1;
    return nextLine(-1, LVNI_SELECTED);
}

void ListBox::setItemIndex(int index) {
    settingSelection_ = true;
    // Only the lines that hold the selection or the focus are cleared: clearing "all lines"
    // visits each of them, which a list of 300,000 lines feels.
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    for (const int held : {itemIndex(), nextLine(-1, LVNI_FOCUSED)}) {
        if (held >= 0 && held != index)
            SendMessageW(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(held), reinterpret_cast<LPARAM>(&state));
    }
    if (index >= 0 && index < count()) {
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
        SendMessageW(hwnd(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    }
    settingSelection_ = false;
    reported_ = itemIndex();
}

int ListBox::itemAt(POINT clientPoint) const {
    LVHITTESTINFO hit{};
    hit.pt = clientPoint;
    const LRESULT index = SendMessageW(hwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return index >= 0 && (hit.flags & LVHT_ONITEM) ? static_cast<int>(index) : -1;
}

void ListBox::fitColumn() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    SendMessageW(hwnd(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(client.right - client.left, 0));
}

void ListBox::reportSelection() {
    if (settingSelection_) return;
    const int index = itemIndex();
    if (index == reported_) return;
    reported_ = index;
    if (onClick) onClick();
}

// The first line from `start` on (and round again) whose text begins with `prefix`, ignoring case.
int ListBox::findLine(const wchar_t* prefix, int start) const {
    const int length = lstrlenW(prefix);
    if (length == 0 || items_.empty()) return -1;
    const int total = count();
    for (int step = 0; step < total; ++step) {
        const int index = (std::max(start, 0) + step) % total;
        const std::wstring text = widen(items_[static_cast<std::size_t>(index)]);
        if (static_cast<int>(text.size()) >= length &&
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), length, prefix, length) == CSTR_EQUAL)
            return index;
    }
    return -1;
}

LRESULT ListBox::onNotify(const NMHDR* header) {
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        LVITEMW& line = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header))->item;
        if ((line.mask & LVIF_TEXT) && line.pszText && line.cchTextMax > 0) {
            const std::wstring text = widen(item(line.iItem));
            lstrcpynW(line.pszText, text.c_str(), line.cchTextMax);
        }
        return 0;
    }
    case LVN_ODFINDITEMW: {
        // Typing the first letters of a line moves to it, as in a list box.
        const auto* find = reinterpret_cast<const NMLVFINDITEMW*>(header);
        if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return -1;
        return findLine(find->lvfi.psz, find->iStart);
    }
    case LVN_ITEMCHANGED:
    case LVN_ODSTATECHANGED:
        reportSelection();
        return 0;
    default:
        return 0;
    }
}

bool ListBox::onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case LVM_GETITEMTEXTW: {
        // Answered here, not by the class: asked from another program (a screen reader), the
        // class would ask the form through LVN_GETDISPINFO, which the form does not read while
        // it serves another thread. The item lies in this process, where the asker placed it.
        auto* line = reinterpret_cast<LVITEMW*>(lParam);
        result = 0;
        if (line && line->pszText && line->cchTextMax > 0) {
            lstrcpynW(line->pszText, widen(item(static_cast<int>(wParam))).c_str(), line->cchTextMax);
            result = lstrlenW(line->pszText);
        }
        return true;
    }
    case WM_KEYDOWN:
        if (onKey && onKey(static_cast<UINT>(wParam))) {
            result = 0;
            return true;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
        // As in a list box: a click beside the lines leaves the selection as it is, and a
        // right click selects nothing by itself (the context menu does, see onContextMenu).
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK || itemAt(point) < 0) {
            SetFocus(hwnd());
            result = 0;
            return true;
        }
        break;
    }
    case WM_RBUTTONUP: {
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd(), &screen);
        SendMessageW(hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd()), MAKELPARAM(screen.x, screen.y));
        result = 0;
        return true;
    }
    case WM_SIZE:
        result = classProcedure(message, wParam, lParam);
        fitColumn();
        return true;
    default:
        break;
    }
    return Control::onOwnMessage(message, wParam, lParam, result);
}

bool ListBox::onEnterKey() {
    if (!onEnter) return false;
    onEnter();
    return true;
}

void ListBox::onContextMenu(POINT screenPoint, bool byKeyboard) {
    if (!onLineMenu) return;
    int index = itemIndex();
    if (byKeyboard) {
        RECT line{};
        line.left = LVIR_BOUNDS;
        if (index < 0 || !SendMessageW(hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&line)))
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
