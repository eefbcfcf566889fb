#pragma once
// The launch history as an ANSI text file beside the program, moved aside past its limit.
#include <string>

#include "tasks/launch_history.h"

namespace platform {

// Appends `line` and CR LF in the ANSI code page. When the file would grow past
// the history limit, it first becomes `backupPath` (replacing an older one) and
// the line starts a new file. Throws on failure.
void appendHistoryLine(const std::string& path, const std::string& backupPath, const std::string& line);

class AnsiHistoryFile : public tasks::HistoryFile {
public:
    AnsiHistoryFile(std::string path, std::string backupPath)
        : path_(std::move(path)), backupPath_(std::move(backupPath)) {}
    void append(const std::string& line) override { appendHistoryLine(path_, backupPath_, line); }

private:
    std::string path_;
    std::string backupPath_;
};

}  // namespace platform
