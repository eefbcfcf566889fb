#pragma once
// An ini file, opened and released inside one handler: in the ANSI code page, or in
// UTF-8 or UTF-16 LE with a byte-order mark as other tools leave it, and written back so.
#include <optional>
#include <string>

#include "system/text_encoding.h"

namespace toolkit {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}
    // The integer stored under `key` in `section`, read as the profile functions
    // read it (names without regard to case, blanks around names and values
    // ignored, the first match counts). A missing or empty key, or a missing file,
    // gives `fallback`. The file is read whole, once, shared for reading, writing
    // and deleting; throws with the system's text when it exists but cannot be read.
    int readInteger(const std::string& section, const std::string& key, int fallback) const;
    // Writes one key and leaves the rest of the file as it is, in the encoding it
    // has (a new file in ANSI). Throws with the system's text when the file cannot
    // be read or written.
    void writeInteger(const std::string& section, const std::string& key, int value);

private:
    const std::string& text() const;

    std::string path_;
    mutable std::optional<std::string> text_;  // as read, in UTF-8; none until the first read
    mutable TextEncoding encoding_ = TextEncoding::Ansi;
};

}  // namespace toolkit
