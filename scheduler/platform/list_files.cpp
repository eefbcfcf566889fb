/*
 * Task-list file access for the core: ANSI text in and out, with line ends split and joined by the
 * list format's own functions.
 */
#include "platform/list_files.h"

#include "system/files.h"
#include "tasks/list/list_text.h"

namespace platform {

std::vector<std::string> readListLines(const std::string& path) {
    return tasks::splitListLines(toolkit::readAnsiText(path));
}

void writeListLines(const std::string& path, const std::vector<std::string>& lines,
                    toolkit::TemporaryName temporary) {
    // temporary picks the save's temporary name: Reused for write, Unique for exportTo.
    toolkit::writeAnsiText(path, tasks::joinListLines(lines), temporary);
}

bool AnsiListFiles::exists(const std::string& path) { return toolkit::fileExists(path); }

void AnsiListFiles::copy(const std::string& from, const std::string& to) { toolkit::copyFileOver(from, to); }

}  // namespace platform
