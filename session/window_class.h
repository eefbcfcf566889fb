#pragma once
// The window classes of the session programs' windows.
#include <windows.h>

namespace session {

// Registers `name` once per program: button-face background, arrow cursor, the
// program's icon (resource 1). False with GetLastError set when that fails.
bool registerWindowClass(const wchar_t* name, WNDPROC procedure);

}  // namespace session
