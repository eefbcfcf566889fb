#include "edit.h"

#include <commctrl.h>

#include "contrast.h"
#include "form.h"

namespace toolkit {

void Edit::create(Form& parent, const EditArgs& args) {
    DWORD style = ES_AUTOHSCROLL | WS_TABSTOP;
    if (args.readOnly) style |= ES_READONLY;
    if (args.digitsOnly) style |= ES_NUMBER;
    createWindow(parent, L"EDIT", style, WS_EX_CLIENTEDGE, args);
    SetWindowSubclass(hwnd(), &Edit::mouseWatch, 1, reinterpret_cast<DWORD_PTR>(this));
}

Edit::~Edit() {
    if (hwnd() && IsWindow(hwnd())) RemoveWindowSubclass(hwnd(), &Edit::mouseWatch, 1);
}

void Edit::setDimmed(bool dimmed) {
    dimmed_ = dimmed;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Edit::onCommand(int notificationCode) {
    if (notificationCode == EN_KILLFOCUS && onExit) onExit();
    if (notificationCode == EN_CHANGE && onChange) onChange();
}

// A read-only field keeps the white of an edit field: it shows data, it is not disabled.
HBRUSH Edit::onColor(HDC dc) {
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), background = GetSysColor(COLOR_WINDOW);
    SetTextColor(dc, dimmed_ ? readableDimmedColor(text, background) : text);
    SetBkColor(dc, background);
    return GetSysColorBrush(COLOR_WINDOW);
}

LRESULT CALLBACK Edit::mouseWatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR, DWORD_PTR self) {
    // The edit class takes double clicks: the second press of one comes as a DBLCLK message.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
        message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK) {
        auto* edit = reinterpret_cast<Edit*>(self);
        // The field's own window procedure runs outside the form's dispatch: guard here too.
        if (edit->onMouseDown) edit->parent()->application().runGuarded(edit->onMouseDown);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace toolkit
