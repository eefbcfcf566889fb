#pragma once
// The scheduler's task list as another process reads it: a list view that holds no
// text of its own, so every question that carries a pointer goes through memory
// placed in the scheduler's process.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

int listCount(HWND list);
// -1 when no line is selected.
int listSelection(HWND list);
std::vector<std::wstring> listTexts(HWND list);
// A line's rectangle in the list's client area; false when the list has no such line.
bool listLineRect(HWND list, int index, RECT& rect);
// The first line in view.
int listTopIndex(HWND list);

}  // namespace e2e
