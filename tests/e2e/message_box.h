#pragma once
// The scheduler's message boxes ("#32770" dialogs): found by caption, read, answered.
#include <windows.h>

#include <string>

namespace e2e {

// The message box of the process with this caption; nullptr when none appears in time.
HWND waitMessageBox(DWORD processId, const std::wstring& caption, DWORD timeoutMs);
// Any message box of the process that is open now.
HWND openMessageBox(DWORD processId);
// The message text, from the box's static child that carries text.
std::wstring messageBoxText(HWND box);
// Presses the button (IDYES, IDNO, IDOK ...) as a click would.
void answerMessageBox(HWND box, int button);

}  // namespace e2e
