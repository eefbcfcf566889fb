#include "platform/history_file.h"

#include <optional>

#include "system/files.h"
#include "system/text_encoding.h"

namespace platform {

void appendHistoryLine(const std::string& path, const std::string& backupPath, const std::string& line) {
    const std::string text = line + "\r\n";
    const std::optional<std::uint64_t> size = toolkit::fileSize(path);
    if (size && tasks::rotateBeforeAppend(*size, toolkit::ansiFromUtf8(text).size()))
        toolkit::moveFileOver(path, backupPath);
    toolkit::appendAnsiText(path, text);
}

}  // namespace platform
