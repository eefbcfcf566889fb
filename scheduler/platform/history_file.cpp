/*
 * Appends history lines to an ANSI file, first moving it to the backup path when the next line
 * would pass the limit.
 */
#include "platform/history_file.h"

#include <optional>

#include "system/files.h"
#include "system/text_encoding.h"

namespace platform {
namespace {

std::string bytesOf(const std::string& line) { return toolkit::ansiFromUtf8Lossy(line + "\r\n"); }

}  // namespace

void AnsiHistoryFile::rotateFor(const std::string& line) {
    const std::optional<std::uint64_t> size = toolkit::fileSize(path_);
    // The line is sized as encoded with its CR LF, the same bytes append writes.
    if (size && tasks::rotateBeforeAppend(*size, bytesOf(line).size())) toolkit::moveFileOver(path_, backupPath_);
}

void AnsiHistoryFile::append(const std::string& line) { toolkit::appendBytes(path_, bytesOf(line)); }

}  // namespace platform
