#pragma once
// What a screen reader is told about a window of another process: its client
// object through the accessibility interface (AccessibleObjectFromWindow).
#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// The name of the window's client object; nothing when there is no object or no name.
std::optional<std::wstring> accessibleName(HWND window);

}  // namespace e2e
