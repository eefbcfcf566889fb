#pragma once
// Whole-file access in the system ANSI code page, and the program folder.
#include <string>
#include <vector>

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

}  // namespace toolkit
