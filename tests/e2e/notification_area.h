#pragma once
// The scheduler's notification-area icon and taskbar button, seen from outside
// the way the shell sees them, and the shell's own messages imitated.
#include <windows.h>

namespace e2e {

// The shell's answer to a modify call for this window and the scheduler's identifier:
// true while the icon exists.
bool trayIconPresent(HWND owner);
// Deletes the icon as a restarting desktop shell loses it.
void deleteTrayIcon(HWND owner);
// What a new desktop shell sends to every top-level window; returns once all have handled it.
void broadcastTaskbarCreated();
// The shell's callback message for mouse input on the icon (WM_LBUTTONDOWN, WM_RBUTTONDOWN ...).
void sendTrayMouse(HWND owner, UINT mouseMessage);
// A notification area that refuses every icon, for as long as the object lives:
// the shell finds it before the real one (the topmost "Shell_TrayWnd"), as a
// program meets a desktop shell at logon that is not ready yet. It runs on a
// thread of its own, so it answers while the test waits.
class RefusingNotificationArea {
public:
    RefusingNotificationArea();
    ~RefusingNotificationArea();
    RefusingNotificationArea(const RefusingNotificationArea&) = delete;
    RefusingNotificationArea& operator=(const RefusingNotificationArea&) = delete;
    bool ready() const { return window_ != nullptr; }
    // Icon requests it has refused so far.
    LONG refused() const { return refused_; }

private:
    static DWORD WINAPI run(void* self);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HANDLE created_ = nullptr;
    HANDLE thread_ = nullptr;
    HWND window_ = nullptr;
    volatile LONG refused_ = 0;
};

// A visible top-level window of the process that the taskbar shows a button for.
bool hasTaskbarButton(DWORD processId);
// The process's open pop-up menu window ("#32768"); nullptr when none appears in time.
HWND waitPopupMenu(DWORD processId, DWORD timeoutMs);

}  // namespace e2e
