#pragma once
// The per-user autostart value under HKCU\SOFTWARE\Microsoft\Windows\CurrentVersion\Run.
#include <string>

// Whether the value exists; a Run key that cannot be opened counts as no autostart.
bool autostartPresent();
// Writes the value with `programFolder` + "scheduler.exe" in quotation marks, or
// deletes it. Throws with the system's text when the key cannot be changed.
void setAutostart(bool on, const std::string& programFolder);
