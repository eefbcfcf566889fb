/*
 * Registers a named window class for this module, or reports success when it exists.
 */
#include "window_class.h"

namespace session {

bool registerWindowClass(const wchar_t* name, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof(registered);
    // Already registered counts as success, so a second window of one class does not fail.
    if (GetClassInfoExW(instance, name, &registered)) return true;
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = procedure;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = name;
    return RegisterClassExW(&form) != 0;
}

}  // namespace session
