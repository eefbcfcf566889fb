#pragma once
// Task lists as ANSI text files: the list format's line ends, saved in one step.
#include <string>
#include <vector>

#include "system/files.h"
#include "tasks/ports.h"

namespace platform {

// Lines of a list file; CR LF, LF and CR all end a line. Throws on failure.
std::vector<std::string> readListLines(const std::string& path);
// Every line ended by CR LF; the old file stays whole when the save fails. Throws on failure.
void writeListLines(const std::string& path, const std::vector<std::string>& lines,
                    toolkit::TemporaryName temporary = toolkit::TemporaryName::Reused);

// The task-list file access of the core.
class AnsiListFiles : public tasks::ListFiles {
public:
    bool exists(const std::string& path) override;
    std::vector<std::string> read(const std::string& path) override { return readListLines(path); }
    void write(const std::string& path, const std::vector<std::string>& lines) override {
        writeListLines(path, lines);
    }
    void exportTo(const std::string& path, const std::vector<std::string>& lines) override {
        writeListLines(path, lines, toolkit::TemporaryName::Unique);
    }
    void copy(const std::string& from, const std::string& to) override;
};

}  // namespace platform
