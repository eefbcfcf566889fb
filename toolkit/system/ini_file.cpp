#include "system/ini_file.h"

#include <windows.h>

#include "system/files.h"
#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {
namespace {

// The profile functions look up a name without a folder in the Windows folder;
// the program means a file relative to the working directory.
std::wstring fullPath(const std::string& path) {
    const std::wstring wide = widen(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) throwLastError("Ungültiger Dateiname '" + path + "'");
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    full.resize(written);
    return full;
}

}  // namespace

int IniFile::readInteger(const std::string& section, const std::string& key, int fallback) const {
    refuseUnreadable();
    return static_cast<int>(GetPrivateProfileIntW(widen(section).c_str(), widen(key).c_str(),
                                                  fallback, fullPath(path_).c_str()));
}

// The profile functions give the default for a file they cannot open, so a
// file held open by another program would silently read as missing.
void IniFile::refuseUnreadable() const {
    const HANDLE file = CreateFileW(fullPath(path_).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        throwSystemError("Die Datei '" + path_ + "' kann nicht gelesen werden", error);
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    const std::string what =
        "Die Einstellung '" + key + "' kann nicht in '" + path_ + "' gespeichert werden";
    refuseReadOnlyFile(path_, what);
    if (!WritePrivateProfileStringW(widen(section).c_str(), widen(key).c_str(),
                                    std::to_wstring(value).c_str(), fullPath(path_).c_str())) {
        throwLastError(what);
    }
}

}  // namespace toolkit
