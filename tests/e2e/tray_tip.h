#pragma once
// The tips of the notification-area icons, read where the desktop shell keeps
// them: one tooltip window per icon in the shell's process.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Every icon's tip text; empty when the shell shows no notification area.
std::vector<std::wstring> notificationAreaTips();

}  // namespace e2e
