#pragma once
// The name a screen reader announces for a control whose window text is no name:
// an edit field (its text is its content), a picker, a list, a box drawn without
// text. The control answers WM_GETOBJECT with the system's own accessible object
// for it, except that the name is this one. (A label in front of a control names
// it only where the system's accessibility service reads labels; not everywhere does.)
#include <windows.h>

#include <string>

namespace toolkit {

// The answer to WM_GETOBJECT for `control`; 0 (the control's own answer) for
// anything but its client object.
LRESULT answerAccessibleName(HWND control, WPARAM wParam, LPARAM lParam, const std::wstring& name);

}  // namespace toolkit
