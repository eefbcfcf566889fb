#pragma once
// The system's open and save dialogs of the scheduler, answered by their own
// controls: the file-name field and the OK button.
#include <windows.h>

#include <string>

namespace e2e {

// A file dialog of the process, by title; an empty title takes any open file dialog.
HWND waitFileDialog(DWORD processId, const std::wstring& title, DWORD timeoutMs);
// Puts the full file name into the dialog's file-name field and presses its OK button.
bool enterFileName(HWND dialog, const std::wstring& path);
// Presses the dialog's Cancel button.
void cancelFileDialog(HWND dialog);
// A visible dialog of the process owned by `owner` (the dialog's own questions).
HWND waitOwnedBox(DWORD processId, HWND owner, DWORD timeoutMs);

}  // namespace e2e
