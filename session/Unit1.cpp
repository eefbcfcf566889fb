#include "Unit1.h"

#include "screen_font.h"
#include "window_class.h"

namespace {

const wchar_t windowClass[] = L"TForm1";
const wchar_t waitText[] = L"Bitte warten...";
// Client area and label in pixels, as laid out.
constexpr int clientWidth = 89, clientHeight = 17;
constexpr RECT labelBounds{8, 0, 8 + 71, 0 + 13};
// A longer text wraps at this width rather than reaching across the screen.
constexpr int widestLabel = 400;
// The tool window's frame, without a caption text.
constexpr DWORD formStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD formExStyle = WS_EX_TOOLWINDOW;

// The system's text for an error code, without its line end.
void systemText(DWORD error, wchar_t* text, DWORD size) {
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, size, nullptr);
    if (length == 0) {
        wsprintfW(text, L"Fehler %lu", error);
        return;
    }
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        text[--length] = L'\0';
}

}  // namespace

TForm1::~TForm1() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

bool TForm1::create() {
    if (!session::registerWindowClass(windowClass, &TForm1::windowProc)) return false;
    const HINSTANCE instance = GetModuleHandleW(nullptr);

    // A tool window without caption text, its client area placed as laid out.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, formStyle, FALSE, formExStyle);
    hwnd_ = CreateWindowExW(formExStyle, windowClass, L"", formStyle, 0, 0, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;

    font_ = toolkit::createFontAt({}, toolkit::desktopDpi());
    Label1 = CreateWindowExW(0, L"STATIC", waitText, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                             labelBounds.left, labelBounds.top, labelBounds.right - labelBounds.left,
                             labelBounds.bottom - labelBounds.top, hwnd_, nullptr, instance, nullptr);
    if (!Label1) return false;
    SendMessageW(Label1, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return true;
}

void TForm1::show() {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    // Started by a program in the background, the window may not become active:
    // the session is to end all the same.
    showOutcome(requests_.shown());
}

LRESULT CALLBACK TForm1::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_GETMINMAXINFO:
        // The laid-out size is smaller than the least the system allows a captioned window.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{1, 1};
        return 0;
    case WM_ACTIVATE:
        // Active and not minimised: the first time right after the start, then by the keyboard
        // or a click (which may be on the close button).
        if (form && LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) form->FormActivate(LOWORD(wParam) == WA_CLICKACTIVE);
        break;
    case WM_LBUTTONDOWN:
        // A click inside; the label lets clicks through to the window.
        if (form) form->FormClick();
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_NCDESTROY:
        if (form) form->hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TForm1::FormActivate(bool byClick) { showOutcome(requests_.activated(byClick)); }

void TForm1::FormClick() { showOutcome(requests_.clicked()); }

void TForm1::showOutcome(const session::RequestOutcome& outcome) {
    if (!outcome.asked) return;
    if (outcome.error == ERROR_SUCCESS) {
        // Accepted after a refusal: waiting again, in the window as laid out.
        SetWindowTextW(Label1, waitText);
        placeLabel(labelBounds.right - labelBounds.left, labelBounds.bottom - labelBounds.top);
        return;
    }
    wchar_t reason[512];
    systemText(outcome.error, reason, sizeof reason / sizeof reason[0]);
    SetWindowTextW(Label1, reason);
    RECT needed{0, 0, widestLabel, 0};
    const HDC dc = GetDC(Label1);
    const HGDIOBJ previous = SelectObject(dc, font_);
    DrawTextW(dc, reason, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(Label1, dc);
    const int laidOutWidth = labelBounds.right - labelBounds.left, laidOutHeight = labelBounds.bottom - labelBounds.top;
    placeLabel(needed.right > laidOutWidth ? needed.right : laidOutWidth,
               needed.bottom > laidOutHeight ? needed.bottom : laidOutHeight);
}

void TForm1::placeLabel(int width, int height) {
    SetWindowPos(Label1, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The margins around the label stay as laid out.
    RECT frame{0, 0, width + clientWidth - (labelBounds.right - labelBounds.left),
               height + clientHeight - (labelBounds.bottom - labelBounds.top)};
    AdjustWindowRectEx(&frame, formStyle, FALSE, formExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}
