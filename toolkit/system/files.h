#pragma once
// Whole-file access in the system ANSI code page, and the program folder.
#include <string>
#include <vector>

#include "tasks/launch_history.h"
#include "tasks/ports.h"

namespace toolkit {

// Folder of the running executable with its trailing backslash (UTF-8),
// whatever the working directory.
std::string programFolder();

bool fileExists(const std::string& path);

// Lines of an ANSI text file; CR LF, LF and CR all end a line. Throws on failure.
std::vector<std::string> readAnsiLines(const std::string& path);

// Writes every line ended by CR LF to a temporary file in the same folder, then
// replaces `path` with it, so a failed save leaves the old file whole. Throws on failure.
void writeAnsiLines(const std::string& path, const std::vector<std::string>& lines);

void copyFileOver(const std::string& from, const std::string& to);

// Appends `line` and CR LF in the ANSI code page. When the file would grow past
// the history limit, it first becomes `backupPath` (replacing an older one) and
// the line starts a new file. Throws on failure.
void appendAnsiLine(const std::string& path, const std::string& backupPath, const std::string& line);

// Throws std::runtime_error("<what>: <system text for access denied>") when `path`
// is a read-only file. Windows refuses to replace or change such a file; Wine run
// by root does not, so the adapters check first and behave alike on both.
void refuseReadOnlyFile(const std::string& path, const std::string& what);

// The task-list file access of the core.
class AnsiListFiles : public tasks::ListFiles {
public:
    bool exists(const std::string& path) override { return fileExists(path); }
    std::vector<std::string> read(const std::string& path) override { return readAnsiLines(path); }
    void write(const std::string& path, const std::vector<std::string>& lines) override {
        writeAnsiLines(path, lines);
    }
    void copy(const std::string& from, const std::string& to) override { copyFileOver(from, to); }
};

// The launch history of the scheduler, kept beside the program.
class AnsiHistoryFile : public tasks::HistoryFile {
public:
    AnsiHistoryFile(std::string path, std::string backupPath)
        : path_(std::move(path)), backupPath_(std::move(backupPath)) {}
    void append(const std::string& line) override { appendAnsiLine(path_, backupPath_, line); }

private:
    std::string path_;
    std::string backupPath_;
};

}  // namespace toolkit
