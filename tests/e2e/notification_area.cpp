#include "notification_area.h"

#include <shellapi.h>

#include "wait_until.h"
#include "window/control_ids.h"
#include "window_search.h"

namespace e2e {

namespace {

NOTIFYICONDATAW iconOf(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = control_ids::TrayIconId;
    return data;  // no flags: a modify call changes nothing
}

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
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}

void sendTrayMouse(HWND owner, UINT mouseMessage) {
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
