#pragma once
// Plain and Yes/No message boxes with UTF-8 text.
#include <windows.h>

#include <string>

namespace toolkit {

// A message with an OK button.
void showMessage(HWND owner, const std::string& text, const std::string& caption);
// A question with Yes and No buttons and the question icon; true for Yes.
bool askYesNo(HWND owner, const std::string& text, const std::string& caption);

}  // namespace toolkit
