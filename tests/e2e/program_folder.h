#pragma once
// A fresh program folder per test: a copy of scheduler.exe in its own folder
// under %TEMP%, a probe in a subfolder whose name has a blank and an umlaut,
// and whole-file access to what the scheduler keeps beside itself.
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Task list lines as the scheduler writes them: ANSI code page, each ended by CR LF.
std::string listFileBytes(const std::vector<std::wstring>& lines);

// A file's bytes, nothing when it cannot be opened.
std::optional<std::string> readFileBytes(const std::wstring& path);

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // The folder with its trailing backslash, as the scheduler writes it into the Run value.
    const std::wstring& path() const { return path_; }
    std::wstring file(const std::wstring& name) const { return path_ + name; }
    std::wstring scheduler() const { return file(L"scheduler.exe"); }
    // A working directory for the scheduler that is not its program folder.
    const std::wstring& outside() const { return outside_; }
    // The probe and the folder a task for it must run in (no trailing backslash).
    std::wstring probe() const { return probeFolder() + L"\\probe.exe"; }
    std::wstring probeFolder() const { return file(L"Pr\u00fcf Werkzeug"); }
    std::wstring probeLog() const;

    // Task list lines in the ANSI code page, each ended by CR LF.
    void writeList(const std::vector<std::wstring>& lines) const;
    void writeBytes(const std::wstring& name, const std::string& bytes) const;
    // Any file, by full path (for files the user keeps outside the program folder).
    static void writeFile(const std::wstring& path, const std::string& bytes);
    // The file's bytes, nothing when it does not exist.
    std::optional<std::string> readBytes(const std::wstring& name) const { return readFileBytes(file(name)); }
    void setReadOnly(const std::wstring& name) const;

private:
    std::wstring outside_;
    std::wstring path_;
};

}  // namespace e2e
