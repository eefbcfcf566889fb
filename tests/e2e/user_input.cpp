/*
 * Builds INPUT records for mouse buttons and keys and feeds them to SendInput in batches, pausing
 * settleMs after each batch so the target thread can take them before the next step looks. Clicks
 * move the real cursor to a client point converted to screen coordinates, then press and release
 * there. List-line clicks first work out where the line is drawn.
 */
#include "user_input.h"

#include <vector>

#include "wait_until.h"
#include "list_lines.h"

namespace e2e {

namespace {

// Lets the receiving thread take the input before the next step looks at the result.
constexpr DWORD settleMs = 60;

void send(std::vector<INPUT> inputs) {
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(settleMs);
}

INPUT mouseButton(DWORD flag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    return input;
}

INPUT key(WORD virtualKey, wchar_t unicode, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // A character key carries its UTF-16 unit in wScan with KEYEVENTF_UNICODE and no virtual key;
    // any other key gets its scan code from the virtual key.
    input.ki.wScan = unicode ? WORD(unicode) : WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (unicode ? KEYEVENTF_UNICODE : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void clickWith(HWND window, POINT clientPoint, DWORD down, DWORD up) {
    POINT screen = clientPoint;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    // The pause lets the cursor move land before the button goes down, so the press hits the new
    // position.
    Sleep(settleMs);
    send({mouseButton(down), mouseButton(up)});
}

}  // namespace

bool bringToFront(HWND window) {
    SetForegroundWindow(window);
    return waitUntil([&] { return GetForegroundWindow() == window; }, 3000);
}

HWND focusOfThread(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetGUIThreadInfo reads the focus of another thread, so this works for windows of other
    // processes; a failed call gives nullptr.
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

void clickClientPoint(HWND window, POINT clientPoint) {
    clickWith(window, clientPoint, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void rightClickClientPoint(HWND window, POINT clientPoint) {
    clickWith(window, clientPoint, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

void clickMiddle(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    clickClientPoint(window, {client.right / 2, client.bottom / 2});
}

void pressKey(WORD virtualKey, int times) {
    for (int i = 0; i < times; ++i) send({key(virtualKey, 0, false), key(virtualKey, 0, true)});
}

void pressHolding(WORD held, WORD virtualKey) {
    // Order is held key down, key down, key up, held key up, sent in one SendInput batch so no
    // other input falls in between.
    send({key(held, 0, false), key(virtualKey, 0, false), key(virtualKey, 0, true), key(held, 0, true)});
}

void pressShifted(WORD virtualKey) { pressHolding(VK_SHIFT, virtualKey); }

void pressWithAlt(WORD virtualKey) { pressHolding(VK_MENU, virtualKey); }

void typeText(const std::wstring& text) {
    for (wchar_t c : text) send({key(0, c, false), key(0, c, true)});
}

bool listLinePoint(HWND listBox, int index, POINT& point) {
    RECT line{}, client{};
    GetClientRect(listBox, &client);
    if (index < listTopIndex(listBox) || !listLineRect(listBox, index, line)) return false;
    // x is fixed 20 pixels from the left and y is the line's middle, e.g. a line from 32 to 48
    // gives 40. A line above the top index, or one whose middle lies outside the client area, is
    // out of view.
    point = {20, (line.top + line.bottom) / 2};
    return point.y >= client.top && point.y < client.bottom;
}

bool clickListLine(HWND listBox, int index) {
    POINT point{};
    if (!listLinePoint(listBox, index, point)) return false;
    clickClientPoint(listBox, point);
    return true;
}

}  // namespace e2e
