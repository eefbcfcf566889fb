#pragma once
// A picture of a window as the screen shows it, saved as a 24-bit BMP.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Brings the window to the front and copies its screen area; false when that fails.
bool saveWindowPicture(HWND window, const std::wstring& path);
// The screen pixels of a window's area as it shows now (24-bit rows, bottom-up); empty on failure.
std::vector<BYTE> windowPixels(HWND window);

}  // namespace e2e
