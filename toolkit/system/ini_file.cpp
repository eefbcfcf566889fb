#include "system/ini_file.h"

#include <windows.h>

#include <string_view>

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

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The value of `key` in `section`, its blanks and enclosing quotes removed.
std::optional<std::string_view> findValue(std::string_view text, std::string_view section, std::string_view key) {
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            inSection = sameName(trimmed(line.substr(1, close == std::string_view::npos ? line.size() : close - 1)),
                                 section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || !sameName(trimmed(line.substr(0, equals)), key))
            continue;
        std::string_view value = trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

// Leading blanks, a sign, then decimal digits up to the first other character; no digits give 0.
int integerOf(std::string_view value) {
    std::size_t i = value.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    const bool negative = value[i] == '-';
    if (value[i] == '-' || value[i] == '+') ++i;
    unsigned number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) number = number * 10 + unsigned(value[i] - '0');
    return static_cast<int>(negative ? 0u - number : number);
}

}  // namespace

int IniFile::readInteger(const std::string& section, const std::string& key, int fallback) const {
    const std::optional<std::string_view> value = findValue(text(), section, key);
    return value && !value->empty() ? integerOf(*value) : fallback;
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
