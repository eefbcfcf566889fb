#include "notification_area.h"

#include <shellapi.h>

#include "wait_until.h"
#include "window/control_ids.h"
#include "window_search.h"

namespace e2e {

namespace {

// trayIconPresent and deleteTrayIcon both name the icon by this pair of owner window and the
// scheduler's icon identifier.
NOTIFYICONDATAW iconOf(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = control_ids::TrayIconId;
    return data;  // no flags: a modify call changes nothing
}

// lParam points at the process id and the found flag; returning FALSE at the first match ends the
// enumeration.
BOOL CALLBACK findButtonWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<std::pair<DWORD, bool>*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.first || !IsWindowVisible(window)) return TRUE;
    // The taskbar's rule: app windows always, otherwise unowned windows that are no tool windows.
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool unowned = GetWindow(window, GW_OWNER) == nullptr;
    if ((exStyle & WS_EX_APPWINDOW) || (unowned && !(exStyle & WS_EX_TOOLWINDOW))) {
        search.second = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// created_ is set by run only after window_ is assigned, so once the bounded wait returns, ready()
// tells whether the window exists; when the thread cannot be created nothing waits and window_
// stays null.
StandInNotificationArea::StandInNotificationArea(bool takesIcons) : takesIcons_(takesIcons) {
    InitializeCriticalSection(&lock_);
    created_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &StandInNotificationArea::run, this, 0, nullptr);
    if (thread_) WaitForSingleObject(created_, 10000);
}

// WM_CLOSE destroys the window, whose WM_DESTROY ends run's loop; the lock is deleted only after
// waiting for that thread, which enters it.
StandInNotificationArea::~StandInNotificationArea() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (thread_) {
        WaitForSingleObject(thread_, 10000);
        CloseHandle(thread_);
    }
    CloseHandle(created_);
    DeleteCriticalSection(&lock_);
}

// The text is matched as raw UTF-16: "Tip" becomes 6 bytes. A request counts once however often
// the text occurs in it.
int StandInNotificationArea::requestsWith(const std::wstring& text) const {
    // Searched in the bytes: the layout of a request is the shell's own.
    const std::string wanted(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    int found = 0;
    EnterCriticalSection(&lock_);
    for (const std::string& bytes : requestBytes_)
        if (bytes.find(wanted) != std::string::npos) ++found;
    LeaveCriticalSection(&lock_);
    return found;
}

DWORD WINAPI StandInNotificationArea::run(void* self) {
    auto* area = static_cast<StandInNotificationArea*>(self);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &StandInNotificationArea::windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Shell_TrayWnd";
    RegisterClassW(&windowClass);
    // Topmost and created last, it comes before the real area in the shell's search.
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP, 0, 0, 1, 1,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), area);
    // Assigned before SetEvent so the waiting constructor sees it; when creation fails it stays
    // null and the loop below is skipped.
    area->window_ = window;
    SetEvent(area->created_);
    MSG message{};
    while (window && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnregisterClassW(L"Shell_TrayWnd", GetModuleHandleW(nullptr));
    return 0;
}

LRESULT CALLBACK StandInNotificationArea::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The area pointer passed to CreateWindowExW is stored here; messages that come before
    // WM_NCCREATE find no pointer, hence the null checks below.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* area = reinterpret_cast<StandInNotificationArea*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_COPYDATA: {  // how the shell's notify-icon call reaches the area
        if (!area) return FALSE;
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        EnterCriticalSection(&area->lock_);
        // The bytes are copied because lpData is only valid while this message is handled.
        area->requestBytes_.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
        LeaveCriticalSection(&area->lock_);
        InterlockedIncrement(&area->requests_);
        // This answer is what the shell call reports: false makes every notify-icon call fail, as
        // a refusing area does.
        return area->takesIcons_;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // Cleared so ready() turns false once the window is gone.
        if (area) area->window_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool trayIconPresent(HWND owner) {
    NOTIFYICONDATAW data = iconOf(owner);
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void deleteTrayIcon(HWND owner) {
    NOTIFYICONDATAW data = iconOf(owner);
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void broadcastTaskbarCreated() {
    DWORD_PTR ignored = 0;
    // SMTO_ABORTIFHUNG and the five-second limit keep a hung window from holding up the test.
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}

void sendTrayMouse(HWND owner, UINT mouseMessage) {
    // wParam carries the icon identifier and lParam the mouse message, the layout of the shell's
    // callback.
    PostMessageW(owner, control_ids::TrayIconMessage, control_ids::TrayIconId, mouseMessage);
}

bool hasTaskbarButton(DWORD processId) {
    std::pair<DWORD, bool> search{processId, false};
    EnumWindows(findButtonWindow, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

HWND waitPopupMenu(DWORD processId, DWORD timeoutMs) {
    HWND menu = nullptr;
    waitUntil(
        [&] {
            for (HWND window : topLevelWindows(processId, L"#32768"))
                if (IsWindowVisible(window)) menu = window;
            return menu != nullptr;
        },
        timeoutMs);
    return menu;
}

}  // namespace e2e
