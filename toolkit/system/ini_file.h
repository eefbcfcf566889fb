#pragma once
// An ini file in the ANSI code page, opened and released inside one handler.
#include <string>

namespace toolkit {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}
    // Any integer other than the default's text is read as written; a missing key or
    // file gives `fallback`. Throws with the system's text when the file exists but cannot be read.
    int readInteger(const std::string& section, const std::string& key, int fallback) const;
    // Throws with the system's text when the file cannot be written.
    void writeInteger(const std::string& section, const std::string& key, int value);

private:
    void refuseUnreadable() const;

    std::string path_;
};

}  // namespace toolkit
