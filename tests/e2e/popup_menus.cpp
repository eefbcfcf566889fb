#include "popup_menus.h"

#include "user_input.h"
#include "wait_until.h"

namespace e2e {

bool chooseMenuItem(HWND menu, int item, int itemCount) {
    RECT client{};
    GetClientRect(menu, &client);
    const auto closed = [&] { return !IsWindow(menu) || !IsWindowVisible(menu); };
    // Under Wine a menu may show a moment before it takes input: a click that
    // came too early is given once more, as a user would.
    for (int click = 0; click < 2; ++click) {
        clickClientPoint(menu, {client.right / 2, client.bottom * (2 * item + 1) / (2 * itemCount)});
        if (waitUntil(closed, click == 0 ? 3000 : 15000)) return true;
    }
    return false;
}

}  // namespace e2e
