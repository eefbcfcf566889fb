#pragma once
// The scheduler's notification-area icon and taskbar button, seen from outside
// the way the shell sees them, and the shell's own messages imitated.
#include <windows.h>

#include <string>
#include <vector>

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
// A notification area of the test's own, for as long as the object lives: the
// shell finds it before the real one (the topmost "Shell_TrayWnd"). One that
// refuses every icon stands for a desktop shell at logon that is not ready yet;
// one that takes them shows what the program asks of the notification area. It
// runs on a thread of its own, so it answers while the test waits.
class StandInNotificationArea {
public:
    explicit StandInNotificationArea(bool takesIcons);
    ~StandInNotificationArea();
    StandInNotificationArea(const StandInNotificationArea&) = delete;
    StandInNotificationArea& operator=(const StandInNotificationArea&) = delete;
    bool ready() const { return window_ != nullptr; }
    // Icon requests (add, modify, delete) it has had so far.
    LONG requests() const { return requests_; }
    // The requests so far that carry `text` (a balloon's title or text, a tip).
    int requestsWith(const std::wstring& text) const;

private:
    static DWORD WINAPI run(void* self);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const bool takesIcons_;
    HANDLE created_ = nullptr;
    HANDLE thread_ = nullptr;
    HWND window_ = nullptr;
    volatile LONG requests_ = 0;
    mutable CRITICAL_SECTION lock_;
    std::vector<std::string> requestBytes_;  // each request as the shell passed it on
};

class RefusingNotificationArea : public StandInNotificationArea {
public:
    RefusingNotificationArea() : StandInNotificationArea(false) {}
    // Icon requests it has refused so far.
    LONG refused() const { return requests(); }
};

// A visible top-level window of the process that the taskbar shows a button for.
bool hasTaskbarButton(DWORD processId);
// The process's open pop-up menu window ("#32768"); nullptr when none appears in time.
HWND waitPopupMenu(DWORD processId, DWORD timeoutMs);

}  // namespace e2e
