/*
 * Creates and runs top-level windows that host controls. create registers the class once, sizes
 * the frame from a 96-DPI client size and hands this object to the new window; windowProc stores
 * it at WM_NCCREATE. Every later message passes through runGuarded into dispatch, which routes it
 * and then shows it to the watchers. route offers each message to handleMessage first, then
 * reflects control notifications to the wrapper of the child named, delivers timer ticks, keeps
 * the focus across activation, and applies the close, modal and destruction rules. showModal runs
 * a nested loop until endModal or destruction ends it.
 */
#include "form.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "control.h"
#include "system/system_error.h"
#include "system/text_encoding.h"
#include "timer.h"

namespace toolkit {
namespace {

// Registers the class only the first time: a later form of the same class name finds it with
// GetClassInfoExW and reuses it, procedure and icon included.
void registerClass(const wchar_t* className, int iconResource, WNDPROC proc) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, className, &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the system-colour form of a background brush: the button face colour of
    // the current scheme.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    if (!RegisterClassExW(&windowClass)) throwLastError("Fensterklasse nicht registriert");
}

Control* controlOf(HWND child) {
    return child ? reinterpret_cast<Control*>(GetWindowLongPtrW(child, GWLP_USERDATA)) : nullptr;
}

}  // namespace

FormArgs ownedToolWindow(const Form& owner, const wchar_t* className, std::string caption, int clientWidth,
                         int clientHeight) {
    // Starts from the FormArgs defaults and changes only the fields that make an owned tool
    // window.
    FormArgs args{className, std::move(caption), clientWidth, clientHeight};
    args.border = FormBorder::ToolWindow;
    args.position = FormPosition::Default;
    args.minimizeBox = false;
    args.owner = &owner;
    args.closeHides = true;
    return args;
}

// The window data is cleared first, so messages sent while DestroyWindow runs find no form and go
// to DefWindowProc instead of reaching this object.
Form::~Form() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (font_) DeleteObject(font_);
}

void Form::create(const FormArgs& args) {
    registerClass(args.className, args.iconResource, &Form::windowProc);
    // The DPI is read before the font is made and before any scale call, as both depend on it.
    dpi_ = desktopDpi();
    font_ = createFont({});
    closeHides_ = args.closeHides;

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (args.minimizeBox) style |= WS_MINIMIZEBOX;
    if (args.border == FormBorder::ToolWindow) exStyle |= WS_EX_TOOLWINDOW;

    // The client size is scaled, then AdjustWindowRectEx adds the caption and borders of this
    // style, so the client area and not the frame gets the asked size.
    RECT frame{0, 0, scale(args.clientWidth), scale(args.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    // Example: a 1920-pixel screen and a 500-pixel frame give x = 710; the Default position leaves
    // CW_USEDEFAULT for the system to choose.
    if (args.position == FormPosition::DesktopCenter) {
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    // this travels as the creation parameter; windowProc sets hwnd_ from it at WM_NCCREATE, before
    // CreateWindowExW returns. An owner makes the window owned, not a child.
    hwnd_ = CreateWindowExW(exStyle, args.className, widen(args.caption).c_str(), style, x, y,
                            width, height, args.owner ? args.owner->hwnd() : nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
    if (!hwnd_) throwLastError("Fenster nicht erstellt");
}

HFONT Form::createFont(const FontArgs& args) const { return createFontAt(args, dpi_); }

// Only the width grows: needed starts at the client width and only rises, and the height passed on
// stays client.bottom.
void Form::growToControls(int margin) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    LONG needed = client.right;
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        // Window rectangles are in screen coordinates; mapping both corners into the client area
        // makes rect.right comparable to client.right. Example: a child ending at 310 with margin
        // 8 at 96 DPI needs 318.
        MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
        needed = std::max(needed, rect.right + scale(margin));
    }
    // No child reaches past the edge less the margin: nothing to resize.
    if (needed == client.right) return;
    RECT frame{0, 0, needed, client.bottom};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::centerOver(const Form& other) {
    RECT self{}, outer{};
    GetWindowRect(hwnd_, &self);
    GetWindowRect(other.hwnd(), &outer);
    const int width = self.right - self.left, height = self.bottom - self.top;
    // Example: an owner at left 100, 800 wide, with this form 400 wide gives x = 100 + 200 = 300.
    int x = outer.left + (outer.right - outer.left - width) / 2;
    int y = outer.top + (outer.bottom - outer.top - height) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(other.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& area = monitor.rcWork;
        // Clamped to the work area of the monitor nearest the owner: first moved back so the far
        // edge fits, then forward to the area's start, which wins when the form is larger than the
        // area.
        x = std::max(static_cast<int>(area.left), std::min(x, static_cast<int>(area.right) - width));
        y = std::max(static_cast<int>(area.top), std::min(y, static_cast<int>(area.bottom) - height));
    }
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::show() {
    ShowWindow(hwnd_, SW_SHOW);
    // Shown again, a form created hidden comes above its owner, as an owned window belongs.
    BringWindowToTop(hwnd_);
    SetForegroundWindow(hwnd_);
}

void Form::hide() { ShowWindow(hwnd_, SW_HIDE); }

void Form::orderTabsByRows() {
    constexpr int rowTolerance = 8;
    struct Place {
        HWND window;
        LONG left, top;
    };
    std::vector<Place> stops;
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Only tab stops are reordered; other children keep their place.
        if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)) continue;
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
        stops.push_back({child, rect.left, rect.top});
    }
    // The stable sort keeps children with equal tops in their current child order, so calling
    // again gives the same order.
    std::stable_sort(stops.begin(), stops.end(), [](const Place& a, const Place& b) { return a.top < b.top; });
    const int tolerance = scale(rowTolerance);
    // Each row is measured from its first stop, not from its neighbour: with tolerance 8, tops 10
    // and 16 form a row (16 - 10 = 6), and 20 starts the next (20 - 10 = 10).
    for (std::size_t rowStart = 0; rowStart < stops.size();) {
        std::size_t rowEnd = rowStart + 1;
        while (rowEnd < stops.size() && stops[rowEnd].top - stops[rowStart].top <= tolerance) ++rowEnd;
        std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         stops.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Place& a, const Place& b) { return a.left < b.left; });
        rowStart = rowEnd;
    }
    // The tab order is the order of the children: the stops go first, in reading order.
    // Nothing else moves, so what overlaps (a picture over another) stays as it was.
    HWND previous = HWND_TOP;
    for (const Place& stop : stops) {
        // SWP_NOMOVE and SWP_NOSIZE make this a z-order change only, each stop placed right after
        // the one before.
        SetWindowPos(stop.window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = stop.window;
    }
}

bool Form::showModal(Control* firstFocus) {
    // The owner's focused control is kept only when it lies inside the owner, to be given back
    // afterwards.
    const HWND owner = GetWindow(hwnd_, GW_OWNER);
    HWND ownerFocus = GetFocus();
    if (ownerFocus && !IsChild(owner, ownerFocus)) ownerFocus = nullptr;
    modal_ = true;
    // Reset so that any end other than endModal(true), such as the close button, Esc or
    // destruction, returns false.
    accepted_ = false;
    if (owner) EnableWindow(owner, FALSE);
    show();
    if (firstFocus) firstFocus->setFocus();
    // The loop ends once endModal clears modal_ or WM_NCDESTROY clears hwnd_.
    application_.runUntil([this] { return !modal_ || !hwnd_; });
    modal_ = false;
    // Enabled before this form goes, so that the owner takes the activation back.
    if (owner) EnableWindow(owner, TRUE);
    // The window is already gone when it was destroyed during the modal loop.
    if (hwnd_) hide();
    if (owner) SetActiveWindow(owner);
    // The saved focus may have been destroyed, hidden or disabled meanwhile; it gets the focus
    // back only if it still can take it.
    if (ownerFocus && IsWindow(ownerFocus) && IsWindowVisible(ownerFocus) && IsWindowEnabled(ownerFocus))
        SetFocus(ownerFocus);
    return accepted_;
}

void Form::endModal(bool accepted) {
    // Only sets flags; showModal notices them when its loop next checks its condition and does the
    // cleanup there.
    accepted_ = accepted;
    modal_ = false;
}

void Form::setDefaultButton(Control& button) {
    defaultButton_ = &button;
    // TRUE redraws the button at once with the default-button look.
    SendMessageW(button.hwnd(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

UINT_PTR Form::addTimer(Timer* timer) {
    // Ids start at 1 and only grow, so none is handed out twice; the form keeps the Timer pointer
    // but does not own it.
    const UINT_PTR id = nextTimerId_++;
    timers_[id] = timer;
    return id;
}

LRESULT CALLBACK Form::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // WM_NCCREATE carries the Form pointer given to CreateWindowExW; messages arriving before it
    // find no form in the window data and go to DefWindowProc.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Also null once WM_NCDESTROY or the destructor has cleared the window data.
    if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The one place where an exception escaping a handler is stopped and reported.
    LRESULT result = 0;
    form->application_.runGuarded([&] { result = form->dispatch(message, wParam, lParam); });
    return result;
}

LRESULT Form::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // Watchers run after the form has answered and cannot change the result returned.
    const LRESULT result = route(message, wParam, lParam);
    for (const auto& watcher : watchers_) watcher(message, wParam, lParam);
    return result;
}

// Only a window this form made on its own thread holds a control wrapper in its window
// data: any other handle (the form itself, another form, another program's window) named
// by a message from outside is none of the form's controls.
Control* Form::childControl(HWND child) const {
    if (!child || child == hwnd_ || GetParent(child) != hwnd_) return nullptr;
    if (GetWindowThreadProcessId(child, nullptr) != GetCurrentThreadId()) return nullptr;
    return controlOf(child);
}

void Form::rememberFocus() {
    // Climbs from the focused window to the form's direct child, so a focus inside a compound
    // control is remembered as that control; a focus outside the form leaves the last one
    // remembered.
    HWND focus = GetFocus();
    while (focus && GetParent(focus) != hwnd_) focus = GetParent(focus);
    if (focus) lastFocus_ = focus;
}

bool Form::restoreFocus() {
    const HWND focus = lastFocus_;
    // The remembered window may since have been destroyed, moved to another parent, hidden or
    // disabled; false then leaves the focus to the default activation handling.
    if (!focus || !IsWindow(focus) || GetParent(focus) != hwnd_ || !IsWindowVisible(focus) ||
        !IsWindowEnabled(focus))
        return false;
    SetFocus(focus);
    return true;
}

bool Form::dialogKey(int command) {
    // Esc goes to onEscape first, otherwise it cancels a modal form; on a modeless form without
    // onEscape it returns false.
    if (command == IDCANCEL && onEscape) {
        onEscape();
        return true;
    }
    if (command == IDCANCEL && modal_) {
        endModal(false);
        return true;
    }
    if (command != IDOK) return false;
    // The control that has the focus, or the one holding the window that has it.
    HWND focus = GetFocus();
    while (focus && GetParent(focus) != hwnd_) focus = GetParent(focus);
    // The focused control is offered Enter first; only when it declines is the default button
    // asked, and only while it is enabled.
    Control* control = childControl(focus);
    if (control && control->onEnterKey()) return true;
    return defaultButton_ && IsWindowEnabled(defaultButton_->hwnd()) && defaultButton_->onEnterKey();
}

LRESULT Form::route(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // handleMessage sees every message first, so a derived form can take over any case below,
    // WM_CLOSE included.
    if (handleMessage(message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_COMMAND:
        if (Control* control = childControl(reinterpret_cast<HWND>(lParam))) {
            // HIWORD of wParam is the control's notification code.
            control->onCommand(HIWORD(wParam));
            return 0;
        }
        // Enter and Esc, sent by the dialog navigation of the message loop without a control.
        if (lParam == 0 && HIWORD(wParam) == 0 && dialogKey(LOWORD(wParam))) return 0;
        break;
    case WM_CONTEXTMENU:
        if (Control* control = childControl(reinterpret_cast<HWND>(wParam))) {
            // lParam -1 marks the keyboard; the point passed is then (-1, -1), not a position.
            const bool byKeyboard = lParam == -1;
            control->onContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, byKeyboard);
            return 0;
        }
        break;
    case WM_NOTIFY: {
        // The form's controls notify from its own thread; what another thread or program
        // sends carries a pointer into memory that is not this process's to read.
        if (InSendMessage() || !lParam) break;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (Control* control = childControl(header->hwndFrom)) return control->onNotify(header);
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (Control* control = childControl(reinterpret_cast<HWND>(lParam))) {
            // A null brush falls through to DefWindowProc and the default colours.
            if (HBRUSH brush = control->onColor(reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    case WM_TIMER: {
        // wParam is the id addTimer handed out; an unknown or removed id falls through to
        // DefWindowProc.
        const auto timer = timers_.find(wParam);
        if (timer != timers_.end()) {
            timer->second->tick();
            return 0;
        }
        break;
    }
    case WM_ACTIVATE:
        // As a dialog does: the control that had the focus when the form was left
        // (a message box, another window, Alt+Tab) has it again when the form comes back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            rememberFocus();
            break;
        }
        if (HIWORD(wParam)) break;  // minimised: no focus to give
        if (onActivate) onActivate();
        // Returning 0 keeps DefWindowProc from giving the focus to the form itself; without a
        // control to restore, the default handling runs.
        if (restoreFocus()) return 0;
        break;
    case WM_SIZE:
        // Only minimising is reported; other size changes pass to DefWindowProc.
        if (wParam == SIZE_MINIMIZED && onMinimize) onMinimize();
        break;
    case WM_SHOWWINDOW:
        // lParam 0: ShowWindow itself, not the owner being minimised or restored.
        if (!wParam && lParam == 0 && onHide) onHide();
        break;
    case WM_SETCURSOR:
        if (Control* control = childControl(reinterpret_cast<HWND>(wParam))) {
            if (HCURSOR cursor = control->cursor()) {
                SetCursor(cursor);
                // TRUE ends cursor processing, so the class cursor does not replace this one.
                return TRUE;
            }
        }
        break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        // A new colour scheme (high contrast on or off): the common controls hear of it only
        // from their parent, and everything is painted again in the colours read then.
        for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, message, wParam, lParam);
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        break;
    case WM_CLOSE:
        // A modal form is ended as cancelled, not closed: showModal hides it after its loop, and
        // onCloseQuery and onClose are not called.
        if (modal_) {
            endModal(false);
            return 0;
        }
        // A false from onCloseQuery vetoes; returning 0 keeps DefWindowProc from destroying the
        // window.
        if (onCloseQuery && !onCloseQuery()) return 0;
        if (onClose) onClose();
        if (closeHides_) {
            hide();
        } else {
            DestroyWindow(hwnd_);
        }
        return 0;
    case WM_DESTROY:
        // Only the application's main window ends the message loop; other forms are destroyed
        // without quitting.
        if (hwnd_ == application_.mainWindow()) PostQuitMessage(0);
        break;
    case WM_NCDESTROY: {
        // WM_NCDESTROY is the last message: the window data and hwnd_ are cleared so the
        // destructor, the modal loop and later calls see no window, and the saved handle goes to
        // DefWindowProc since hwnd_ is now null.
        const HWND gone = hwnd_;
        SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return DefWindowProcW(gone, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace toolkit
