#pragma once
// The per-user autostart value the scheduler keeps under the Run key.
#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

constexpr wchar_t runKeyPath[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t autostartValueName[] = L"Orvelta scheduler";

std::optional<std::wstring> readAutostart();
void writeAutostart(const std::wstring& data);
void deleteAutostart();
// The value data the scheduler writes for a program folder (with trailing backslash).
std::wstring autostartData(const std::wstring& programFolder);

// Denies this user every access to the Run key except reading and restoring its
// security, for as long as the object lives.
class RunKeyLock {
public:
    RunKeyLock();
    ~RunKeyLock();
    RunKeyLock(const RunKeyLock&) = delete;
    RunKeyLock& operator=(const RunKeyLock&) = delete;
    // Whether the key now refuses to open for reading.
    static bool refusesAccess();

private:
    std::string savedSecurity_;
};

}  // namespace e2e
