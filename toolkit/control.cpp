/*
 * Base of the toolkit's controls. createWindow makes the child window with the form's scaling and
 * font, and stores the wrapper in GWLP_USERDATA for the form's reflected notifications.
 * watchOwnMessages installs a single comctl32 subclass whose procedure runs onOwnMessage inside
 * the application's runGuarded. That procedure answers WM_GETOBJECT with the accessible name, and
 * subclasses can add their own messages such as focus painting. The destructor undoes the
 * subclass, the user data and any font of its own while the window still exists.
 */
#include "control.h"

#include <commctrl.h>

#include <algorithm>

#include "accessible_name.h"

#include "form.h"
#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {

void Control::createWindow(Form& parent, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                           const ControlArgs& args) {
    parent_ = &parent;
    if (args.visible) style |= WS_VISIBLE;
    const Bounds& b = args.bounds;
    // Bounds are given unscaled and scaled by the form here; the id goes in the HMENU slot, which
    // for a child window is its control id in WM_COMMAND.
    hwnd_ = CreateWindowExW(exStyle, windowClass, widen(args.text).c_str(), WS_CHILD | style,
                            parent.scale(b.x), parent.scale(b.y), parent.scale(b.width),
                            parent.scale(b.height), parent.hwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) throwLastError("Steuerelement nicht erstellt");
    // The form finds this wrapper from the control's window when it reflects a notification.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // FALSE: the font is set without a redraw, since the window is still being set up.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(parent.font()), FALSE);
}

namespace {

// Identifies this subclass among others of the same control (Edit has its own).
constexpr UINT_PTR kOwnMessagesId = 0x4F72;

}  // namespace

Control::~Control() {
    if (hwnd_ && IsWindow(hwnd_)) {
        // The subclass is removed first, so no later message reaches ownMessages with a wrapper
        // that is going away.
        if (watched_) RemoveWindowSubclass(hwnd_, &Control::ownMessages, kOwnMessagesId);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        // Gives the window the parent's font back before deleting its own, so the window never
        // refers to a deleted font.
        if (ownFont_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(parent_->font()), FALSE);
    }
    if (ownFont_) DeleteObject(ownFont_);
}

void Control::setFont(const FontArgs& font) {
    HFONT created = parent_->createFont(font);
    // The old font of its own is deleted only after the control already draws with the new one;
    // TRUE redraws at once.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
    if (ownFont_) DeleteObject(ownFont_);
    ownFont_ = created;
}

void Control::setAccessibleName(const std::string& name) {
    accessibleName_ = widen(name);
    watchOwnMessages();
}

void Control::watchOwnMessages() {
    if (watched_) return;
    // The reference data carries `this`, which ownMessages reads back as `self`.
    if (!SetWindowSubclass(hwnd_, &Control::ownMessages, kOwnMessagesId, reinterpret_cast<DWORD_PTR>(this)))
        throwLastError("Steuerelement nicht erweitert");
    watched_ = true;
}

LRESULT CALLBACK Control::ownMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self) {
    auto* control = reinterpret_cast<Control*>(self);
    LRESULT result = 0;
    bool handled = false;
    // The control's own window procedure runs outside the form's dispatch: guard here too.
    control->parent_->application().runGuarded(
        [&] { handled = control->onOwnMessage(message, wParam, lParam, result); });
    // An unhandled message, or one whose handler threw, goes on to the next subclass or the class
    // procedure.
    return handled ? result : DefSubclassProc(hwnd, message, wParam, lParam);
}

bool Control::onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_GETOBJECT || accessibleName_.empty()) return false;
    result = answerAccessibleName(hwnd_, wParam, lParam, accessibleName_);
    // 0 from answerAccessibleName means the control's default answer should be given instead.
    return result != 0;
}

LRESULT Control::classProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(hwnd_, message, wParam, lParam);
}

bool Control::paintFocusAroundControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT: {
        // The class paints first, so the focus rectangle is drawn on top of its picture.
        result = classProcedure(message, wParam, lParam);
        // UISF_HIDEFOCUS is set while keyboard cues are hidden, and then no rectangle is drawn.
        const bool cuesHidden = (SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
        if (GetFocus() == hwnd_ && !cuesHidden) {
            HDC dc = GetDC(hwnd_);
            RECT client{};
            GetClientRect(hwnd_, &client);
            DrawFocusRect(dc, &client);
            ReleaseDC(hwnd_, dc);
        }
        return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
        result = classProcedure(message, wParam, lParam);
        // Repaints the whole control, so the rectangle is drawn or erased for the new focus or cue
        // state.
        InvalidateRect(hwnd_, nullptr, TRUE);
        return true;
    default:
        return false;
    }
}

void Control::setText(const std::string& text) { SetWindowTextW(hwnd_, widen(text).c_str()); }

std::string Control::text() const {
    // One extra for the terminator; the actual length can be shorter than this estimate, so the
    // buffer is cut to what was read.
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    const int length = GetWindowTextW(hwnd_, buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return narrow(buffer);
}

void Control::growToText(int extraWidth) {
    // DT_CALCRECT below only measures the text, in the control's own font. The size only grows:
    // text 60 wide with 16 extra on a control 50 wide gives 76.
    const std::wstring content = widen(text());
    HDC dc = GetDC(hwnd_);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, 0, 0};
    DrawTextW(dc, content.c_str(), static_cast<int>(content.size()), &needed,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(hwnd_, dc);
    RECT now{};
    GetClientRect(hwnd_, &now);
    const LONG width = std::max(now.right, needed.right + extraWidth);
    const LONG height = std::max(now.bottom, needed.bottom);
    if (width == now.right && height == now.bottom) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::setVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }

void Control::setLeft(int x) {
    RECT rect{};
    GetWindowRect(hwnd_, &rect);
    // The current top is taken in the parent's client coordinates, so only x changes; x is scaled,
    // while top is already in pixels.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&rect), 2);
    SetWindowPos(hwnd_, nullptr, parent_->scale(x), rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace toolkit
