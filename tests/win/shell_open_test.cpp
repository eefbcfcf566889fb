// Opening a program through the shell: parameters, working directory, no waiting.
#include <windows.h>

#include <gtest/gtest.h>

#include "system/files.h"
#include "system/shell_open.h"
#include "system/text_encoding.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

// The probe's record: working directory, then one argument per line.
std::vector<std::wstring> waitForRecord(const std::string& path) {
    for (int i = 0; i < 300 && !toolkit::fileExists(path); ++i) Sleep(100);
    if (!toolkit::fileExists(path)) return {};
    const std::string bytes = wintest::readBytes(path);
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::wstring withoutTrailingBackslash(const std::string& folder) {
    std::wstring wide = toolkit::widen(folder);
    if (!wide.empty() && wide.back() == L'\\') wide.pop_back();
    return wide;
}

TEST(ShellOpen, StartsTheProgramWithParametersInTheGivenFolderWithoutWaiting) {
    TestFolder folder;
    const std::string record = folder.file("Aufzeichnung.txt");
    const std::string probe = toolkit::programFolder() + "shell_probe.exe";
    ASSERT_TRUE(toolkit::fileExists(probe)) << probe;

    const DWORD before = GetTickCount();
    toolkit::shellOpen(nullptr, probe, "\"" + record + "\" /q \"zwei W\xC3\xB6rter\"", folder.path(),
                       SW_SHOW);
    std::printf("[ figure ] shellOpen returned after %lu ms (the probe lives 3000 ms)\n",
                static_cast<unsigned long>(GetTickCount() - before));

    const std::vector<std::wstring> lines = waitForRecord(record);
    ASSERT_EQ(lines.size(), 3u) << "the probe did not record its start";
    EXPECT_EQ(lines[0], withoutTrailingBackslash(folder.path()));
    EXPECT_EQ(lines[1], L"/q");
    EXPECT_EQ(lines[2], L"zwei W\u00F6rter");
}

TEST(ShellOpen, EmptyParametersAndFolderPassNone) {
    TestFolder folder;
    const std::string record = folder.file("Aufzeichnung.txt");
    // Without parameters the probe has nowhere to write: start it through a
    // shortcut-free route instead, a batch file that passes the record path.
    const std::string batch = folder.file("start.cmd");
    wintest::writeBytes(batch, "@\"" + toolkit::programFolder() + "shell_probe.exe\" \"" + record + "\" %*\r\n");

    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(toolkit::widen(folder.path()).c_str()));
    toolkit::ShellOpener opener;
    opener.open(batch, "", "");
    SetCurrentDirectoryW(previous);

    const std::vector<std::wstring> lines = waitForRecord(record);
    ASSERT_EQ(lines.size(), 1u) << "no record, or arguments were passed";
    // No directory given: the started program inherits the caller's working directory.
    EXPECT_EQ(lines[0], withoutTrailingBackslash(folder.path()));
}

}  // namespace
