#pragma once
// Top-level windows of one process, by class and optionally caption.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

std::vector<HWND> topLevelWindows(DWORD processId, const wchar_t* className, const wchar_t* caption = nullptr);
// Every top-level window of this class on the desktop, whichever process owns it.
std::vector<HWND> topLevelWindowsOfClass(const wchar_t* className);
// A window's text read through WM_GETTEXT, which Windows carries across processes.
std::wstring windowText(HWND window);

}  // namespace e2e
