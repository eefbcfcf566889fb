#pragma once
// A picture of a window as the screen shows it, saved as a 24-bit BMP.
#include <windows.h>

#include <string>

namespace e2e {

// Brings the window to the front and copies its screen area; false when that fails.
bool saveWindowPicture(HWND window, const std::wstring& path);

}  // namespace e2e
