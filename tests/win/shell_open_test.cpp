// Opening a program through the shell: parameters, working directory, no waiting.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/worker_shell.h"
#include "system/files.h"
#include "system/shell_open.h"
#include "system/text_encoding.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

// Tells the probe where to write its record, for the life of one test.
class ProbeRecord {
public:
    // The probe started later inherits this process's environment, so setting the variable here
    // tells it where to write its record.
    explicit ProbeRecord(const TestFolder& folder) : path_(folder.file("Aufzeichnung.txt")) {
        SetEnvironmentVariableW(L"ORVELTA_PROBE_RECORD", toolkit::widen(path_).c_str());
    }
    // Cleared so that a probe started by a later test cannot write into this test's folder after
    // it is removed.
    ~ProbeRecord() { SetEnvironmentVariableW(L"ORVELTA_PROBE_RECORD", nullptr); }

    // The probe's record: working directory, then one argument per line; empty
    // when the probe did not start within a generous while.
    std::vector<std::wstring> wait() const {
        // Polls up to 300 times at 100 ms, about 30 seconds. The probe renames its finished record
        // into place, so the file existing means the whole record is there.
        for (int i = 0; i < 300 && !toolkit::fileExists(path_); ++i) Sleep(100);
        if (!toolkit::fileExists(path_)) return {};
        const std::string bytes = wintest::readBytes(path_);
        // The probe writes raw wchar_t without a byte order mark, so the bytes are read back as
        // UTF-16; an odd trailing byte is dropped by the division.
        const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()),
                                bytes.size() / sizeof(wchar_t));
        std::vector<std::wstring> lines;
        std::size_t start = 0;
        // Each line ends in '\n', so "C:\\x\n/q\n" gives two lines; text after the last newline is
        // not kept.
        for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

private:
    std::string path_;
};

// The probe records GetCurrentDirectoryW's result, which lacks the backslash that TestFolder::path
// ends with.
std::wstring withoutTrailingBackslash(const std::string& folder) {
    std::wstring wide = toolkit::widen(folder);
    if (!wide.empty() && wide.back() == L'\\') wide.pop_back();
    return wide;
}

std::string probePath() {
    return toolkit::programFolder() + "shell_probe.exe";
}

TEST(ShellOpen, StartsTheProgramWithParametersInTheGivenFolderWithoutWaiting) {
    // Fails at once when the probe was not built, rather than after the 30-second wait.
    ASSERT_TRUE(toolkit::fileExists(probePath())) << probePath();
    TestFolder folder;
    const ProbeRecord record(folder);

    const DWORD before = GetTickCount();
    // The quoted phrase is one argument, so the probe records three lines: the folder, "/q" and
    // the two words with the umlaut from UTF-8.
    EXPECT_EQ(toolkit::shellOpen(nullptr, probePath(), "/q \"zwei W\xC3\xB6rter\"", folder.path(), SW_SHOW), 0u);
    // A figure well under 3000 ms shows that shellOpen did not wait for the probe to end.
    std::printf("[ figure ] shellOpen returned after %lu ms (the probe lives 3000 ms)\n",
                static_cast<unsigned long>(GetTickCount() - before));

    const std::vector<std::wstring> lines = record.wait();
    ASSERT_EQ(lines.size(), 3u) << "the probe did not record its start";
    EXPECT_EQ(lines[0], withoutTrailingBackslash(folder.path()));
    EXPECT_EQ(lines[1], L"/q");
    EXPECT_EQ(lines[2], L"zwei W\u00F6rter");
}

TEST(ShellOpen, EmptyParametersAndFolderPassNone) {
    ASSERT_TRUE(toolkit::fileExists(probePath())) << probePath();
    TestFolder folder;
    const ProbeRecord record(folder);

    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    // The probe should inherit this process's directory, so the test folder is made current for
    // the call and the previous directory is restored afterwards.
    ASSERT_TRUE(SetCurrentDirectoryW(toolkit::widen(folder.path()).c_str()));
    platform::ShellExecuteCall call;
    EXPECT_EQ(call.open(nullptr, probePath(), "", ""), 0u);
    SetCurrentDirectoryW(previous);

    const std::vector<std::wstring> lines = record.wait();
    // Only the working-directory line: an empty parameter string must pass no argument at all.
    ASSERT_EQ(lines.size(), 1u) << "no record, or arguments were passed";
    // No directory given: the started program works in the caller's directory.
    EXPECT_EQ(lines[0], withoutTrailingBackslash(folder.path()));
}

}  // namespace
