/*
 * Finds the build's files from the folder of the running executable, so the results do not depend
 * on the working directory. Paths that climb out with "..\\" go through GetFullPathNameW to
 * collapse them; the others are that folder plus a file name.
 */
#include "build_files.h"

#include <windows.h>

namespace e2e {

namespace {

std::wstring fullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    // A length of 0 means the call failed, and the unresolved path is returned.
    return length ? std::wstring(full, length) : path;
}

}  // namespace

std::wstring ownFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring own(path, length);
    // Cutting after the last backslash keeps it: "C:\b\tests\e2e\driver.exe" gives
    // "C:\b\tests\e2e\".
    return own.substr(0, own.find_last_of(L'\\') + 1);
}

std::wstring schedulerExe() { return fullPath(ownFolder() + L"..\\..\\scheduler\\scheduler.exe"); }

std::wstring probeExe() { return ownFolder() + L"probe.exe"; }

std::wstring minimalWindowExe() { return ownFolder() + L"minimal_window.exe"; }
std::wstring minimalStyledWindowExe() { return ownFolder() + L"minimal_window_styled.exe"; }

std::wstring unpackedReleaseFolder() { return fullPath(ownFolder() + L"..\\..\\package\\unpacked\\"); }

std::wstring screenshotPath() { return ownFolder() + L"scheduler-window.bmp"; }

}  // namespace e2e
