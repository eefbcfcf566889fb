#pragma once
// Choosing an item of an open pop-up menu of another process with the mouse.
#include <windows.h>

namespace e2e {

// Clicks item `item` (0 = first) of `itemCount` items and waits until the menu has
// closed; false when it stayed open. The items share the menu's height evenly: the
// middle of each share lies well inside its item, also with one separator (about
// half an item high) among them. (The arrow keys would depend on where the mouse
// happened to be when the menu opened.)
bool chooseMenuItem(HWND menu, int item, int itemCount);

}  // namespace e2e
