#include "warning_window.h"

#include "screen_font.h"
#include "window_class.h"
#include "wide_text.h"

namespace {

const wchar_t windowClass[] = L"SessionWarning";
constexpr UINT_PTR countdownTimer = 1;
// Layout in 96-DPI pixels: the count across the top, the two buttons centred below it.
constexpr int clientWidth = 240, clientHeight = 86, margin = 12;
constexpr RECT countdownBounds{margin, 14, clientWidth - margin, 14 + 24};
constexpr int buttonWidth = 75, buttonHeight = 23, buttonGap = 8, buttonTop = 51;
constexpr int countdownCellHeight = 19;  // bold, larger than the buttons' 8 pt
// A timer message is never early but may be a little late: aim just past the second.
constexpr unsigned tickMargin = 15;
constexpr DWORD formStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD formExStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// The width the text needs in the font, in pixels.
int textWidth(HFONT font, const wchar_t* text) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT needed{0, 0, 0, 0};
    DrawTextW(dc, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return needed.right;
}

}  // namespace

WarningWindow::~WarningWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
    if (countdownFont_) DeleteObject(countdownFont_);
}

bool WarningWindow::create() {
    if (!session::registerWindowClass(windowClass, &WarningWindow::windowProc)) return false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);

    dpi_ = toolkit::desktopDpi();
    font_ = toolkit::createFontAt({}, dpi_);
    toolkit::FontArgs large;
    large.height = countdownCellHeight;
    large.bold = true;
    countdownFont_ = toolkit::createFontAt(large, dpi_);
    const auto scale = [this](int pixels) { return toolkit::scaleTo(pixels, dpi_); };

    // The longest count must fit, also where a stand-in font is wider than Tahoma.
    const session::WideText<64> longest(session::countdownText(program_, session::longestWarning).chars);
    int width = scale(clientWidth);
    const int needed = textWidth(countdownFont_, longest.chars) + 2 * scale(margin);
    if (needed > width) width = needed;
    RECT frame{0, 0, width, scale(clientHeight)};
    AdjustWindowRectEx(&frame, formStyle, FALSE, formExStyle);
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const session::WideText<32> caption(program_.countdownWord);
    hwnd_ = CreateWindowExW(formExStyle, windowClass, caption.chars, formStyle,
                            area.left + (area.right - area.left - frameWidth) / 2,
                            area.top + (area.bottom - area.top - frameHeight) / 2, frameWidth, frameHeight, nullptr,
                            nullptr, instance, this);
    if (!hwnd_) return false;

    const session::WideText<64> count(session::countdownText(program_, seconds_).chars);
    countdown_ = createChild(L"STATIC", count.chars, SS_CENTER | SS_NOPREFIX, 0,
                             {scale(countdownBounds.left), scale(countdownBounds.top), width - scale(margin),
                              scale(countdownBounds.bottom)},
                             countdownFont_);
    const int left = (width - scale(2 * buttonWidth + buttonGap)) / 2;
    const RECT now{left, scale(buttonTop), left + scale(buttonWidth), scale(buttonTop + buttonHeight)};
    const int cancelLeft = left + scale(buttonWidth + buttonGap);
    const RECT cancel{cancelLeft, now.top, cancelLeft + scale(buttonWidth), now.bottom};
    // No mnemonics: a letter typed into the window while it appears must not press a button.
    nowButton_ = createChild(L"BUTTON", L"Jetzt", BS_PUSHBUTTON | WS_TABSTOP, nowId, now, font_);
    cancelButton_ = createChild(L"BUTTON", L"Abbrechen", BS_DEFPUSHBUTTON | WS_TABSTOP, cancelId, cancel, font_);
    // A key pressed by someone typing elsewhere as the window appears cancels rather than ends the session.
    focus_ = cancelButton_;
    return countdown_ && nowButton_ && cancelButton_;
}

HWND WarningWindow::createChild(const wchar_t* childClass, const wchar_t* text, DWORD style, int id, RECT bounds,
                                HFONT font) {
    const HWND child = CreateWindowExW(0, childClass, text, WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
                                       bounds.right - bounds.left, bounds.bottom - bounds.top, hwnd_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                       nullptr);
    if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void WarningWindow::show() {
    started_ = GetTickCount64();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(focus_);
    tick();
}

void WarningWindow::tick() {
    const session::CountdownStep step = session::countdownStep(seconds_, GetTickCount64() - started_);
    const session::WideText<64> count(session::countdownText(program_, step.secondsLeft).chars);
    SetWindowTextW(countdown_, count.chars);
    if (step.secondsLeft == 0) {
        decide(Choice::Now);
        return;
    }
    SetTimer(hwnd_, countdownTimer, step.msToNextSecond + tickMargin, nullptr);
}

void WarningWindow::decide(Choice choice) {
    if (choice_ != Choice::Pending) return;
    choice_ = choice;
    KillTimer(hwnd_, countdownTimer);
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK WarningWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<WarningWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<WarningWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        const HWND from = reinterpret_cast<HWND>(lParam);
        // Only the program's own button ends the session; a foreign message at most cancels.
        if (LOWORD(wParam) == nowId && from == form->nowButton_ && HIWORD(wParam) == BN_CLICKED) {
            form->decide(Choice::Now);
        } else if (LOWORD(wParam) == cancelId) {
            form->decide(Choice::Cancel);
        } else if (LOWORD(wParam) == IDOK) {
            // Enter where no button is the default: the focused button is pressed.
            const HWND focus = GetFocus();
            if (focus == form->nowButton_ || focus == form->cancelButton_) SendMessageW(focus, BM_CLICK, 0, 0);
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == countdownTimer) form->tick();
        return 0;
    case WM_ACTIVATE:
        // Back in front, the focus returns to the button that had it, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && GetParent(focus) == hwnd) form->focus_ = focus;
        } else if (form->focus_) {
            SetFocus(form->focus_);
        }
        return 0;
    case WM_CLOSE:
        form->decide(Choice::Cancel);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_NCDESTROY:
        form->hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
