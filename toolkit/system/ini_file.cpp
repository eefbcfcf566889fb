#include "system/ini_file.h"

#include <windows.h>

#include <string_view>

#include "system/files.h"
#include "system/ini_text.h"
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
    return iniInteger(text(), section, key).value_or(fallback);
}

// Read here rather than by the profile functions: they give the default for a
// file they cannot open, so a file held open by another program would silently
// read as missing.
const std::string& IniFile::text() const {
    if (!text_) text_ = fileExists(path_) ? readAnsiText(path_) : std::string();
    return *text_;
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    const std::string what =
        "Die Einstellung '" + key + "' kann nicht in '" + path_ + "' gespeichert werden";
    refuseReadOnlyFile(path_, what);
    text_.reset();
    if (!WritePrivateProfileStringW(widen(section).c_str(), widen(key).c_str(),
                                    std::to_wstring(value).c_str(), fullPath(path_).c_str())) {
        throwLastError(what);
    }
}

}  // namespace toolkit
