#include "system/ini_file.h"

#include "system/files.h"
#include "system/ini_text.h"
#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {

int IniFile::readInteger(const std::string& section, const std::string& key, int fallback) const {
    return iniInteger(text(), section, key).value_or(fallback);
}

// Read here rather than by the profile functions: they give the default for a
// file they cannot open, so a file held open by another program would silently
// read as missing; and they take UTF-8 with a mark for ANSI.
const std::string& IniFile::text() const {
    if (!text_) {
        const std::string bytes = fileExists(path_) ? readFileBytes(path_) : std::string();
        encoding_ = encodingOf(bytes);
        text_ = utf8FromFileBytes(bytes, encoding_);
    }
    return *text_;
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    const std::string what =
        "Die Einstellung '" + key + "' kann nicht in '" + path_ + "' gespeichert werden";
    refuseReadOnlyFile(path_, what);
    // What another program changed meanwhile stays: the file is read again.
    text_.reset();
    const std::string changed = withIniValue(text(), section, key, std::to_string(value));
    writeFileBytes(path_, fileBytesFromUtf8(changed, encoding_), what);
    text_ = changed;
}

}  // namespace toolkit
