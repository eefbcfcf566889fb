// File names resolved as the file system does: every name of one file gives
// the same text, the names of two files differ.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/path_names.h"
#include "system/text_encoding.h"
#include "test_folder.h"

namespace {

std::string shortName(const std::string& path) {
    const std::wstring wide = toolkit::widen(path);
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetShortPathNameW(wide.c_str(), buffer, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::string() : toolkit::narrow(std::wstring(buffer, length));
}

TEST(PathNames, EveryNameOfOneFileIsTheSameText) {
    wintest::TestFolder folder;
    const std::string longFolder = folder.file("Ein langer Ordnername\\");
    ASSERT_TRUE(CreateDirectoryW(toolkit::widen(longFolder).c_str(), nullptr));
    const std::string logoff = longFolder + "logoff.exe";
    wintest::writeBytes(logoff, "MZ");
    wintest::writeBytes(longFolder + "restart.exe", "MZ");
    platform::FileSystemPathNames names;
    const std::string canonical = names.canonical(logoff);
    std::string slashed = logoff;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    std::string otherCase = logoff;
    for (char& c : otherCase) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const std::string shortPath = shortName(logoff);
    for (const std::string& name : {slashed, otherCase, longFolder + "..\\Ein langer Ordnername\\.\\logoff.exe",
                                    shortPath.empty() ? logoff : shortPath}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(names.canonical(name), canonical);
    }
    EXPECT_NE(names.canonical(longFolder + "restart.exe"), canonical);
    // A file that does not exist keeps its full name, in one case.
    EXPECT_EQ(names.canonical(longFolder + "sub\\..\\poweroff.exe"), names.canonical(longFolder + "POWEROFF.EXE"));
}

}  // namespace
