/*
 * Shows modal message boxes from UTF-8 text and caption, which are widened to UTF-16 for
 * MessageBoxW.
 */
#include "message_box.h"

#include "system/text_encoding.h"

namespace toolkit {

void showMessage(HWND owner, const std::string& text, const std::string& caption) {
    MessageBoxW(owner, widen(text).c_str(), widen(caption).c_str(), MB_OK);
}

bool askYesNo(HWND owner, const std::string& text, const std::string& caption) {
    // Any result but IDYES, a failed call included, gives false.
    return MessageBoxW(owner, widen(text).c_str(), widen(caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace toolkit
