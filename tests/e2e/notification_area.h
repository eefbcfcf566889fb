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
// A visible top-level window of the process that the taskbar shows a button for.
bool hasTaskbarButton(DWORD processId);
// The process's open pop-up menu window ("#32768"); nullptr when none appears in time.
HWND waitPopupMenu(DWORD processId, DWORD timeoutMs);

}  // namespace e2e
