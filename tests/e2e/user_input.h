#pragma once
// Real input as a user gives it: the system's input queue (SendInput), so the
// scheduler sees the same mouse and key messages as from a person, focus and
// menus included. Windows of another process are found and placed from here.
#include <windows.h>

#include <string>

namespace e2e {

// Puts the window in front and waits until the system reports it as the foreground window.
bool bringToFront(HWND window);
// The window with the keyboard focus in the thread of `window` (any process).
HWND focusOfThread(HWND window);
// A left click at a point of the window's client area (screen position taken now).
void clickClientPoint(HWND window, POINT clientPoint);
// The same with the right button.
void rightClickClientPoint(HWND window, POINT clientPoint);
// A left click in the middle of a window (a control, a button).
void clickMiddle(HWND window);
// Presses and releases one virtual key, `times` times.
void pressKey(WORD virtualKey, int times = 1);
// Presses `virtualKey` while Shift is held down.
void pressShifted(WORD virtualKey);
// Presses `virtualKey` while Alt is held down (Alt+F4).
void pressWithAlt(WORD virtualKey);
// Types text as Unicode key strokes.
void typeText(const std::wstring& text);
// A line of a list box of another process, clicked where it is drawn; false when the
// line is not in view.
bool clickListLine(HWND listBox, int index);
// The middle of a list line in the list's client area; false when the line is not in view.
bool listLinePoint(HWND listBox, int index, POINT& point);

}  // namespace e2e
