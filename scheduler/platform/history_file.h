#pragma once
// The launch history as an ANSI text file beside the program, moved aside past its limit.
#include <string>

#include "tasks/history/launch_history.h"

namespace platform {

// Lines end in CR LF; a character the ANSI code page lacks is written as '?'
// (the history is read by people, and a line is worth more than one character).
class AnsiHistoryFile : public tasks::HistoryFile {
public:
    AnsiHistoryFile(std::string path, std::string backupPath)
        : path_(std::move(path)), backupPath_(std::move(backupPath)) {}
    void rotateFor(const std::string& line) override;
    void append(const std::string& line) override;

private:
    std::string path_;
    std::string backupPath_;
};

}  // namespace platform
