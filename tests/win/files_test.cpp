// The list file: ANSI text, line ends, atomic replacement, the program folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/list_files.h"
#include "system/files.h"
#include "system/system_error.h"
#include "system/text_encoding.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

// The list goes in as UTF-8 and lands on disk in code page 1252: the bytes C3 BC in the path
// become the single byte FC, each line ends with CR LF, and reading gives back the original UTF-8
// lines.
TEST(AnsiListFile, UmlautLineIsStoredInTheAnsiCodePageWithCrLf) {
    // The expected bytes hold only for code page 1252, so any other system code page stops the
    // test here.
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=de_DE.UTF-8";
    TestFolder folder;
    const std::string path = folder.file("Aufgabenliste.txt");
    const std::vector<std::string> lines = {
        "C:\\Programme\\B\xC3\xBCro\\Sicherung.exe|22:15:00|26|/q",
        "C:\\Tools\\backup.exe|08:00:00|D24.12.2008|"};

    platform::writeListLines(path, lines);

    EXPECT_EQ(wintest::readBytes(path),
              "C:\\Programme\\B\xFCro\\Sicherung.exe|22:15:00|26|/q\r\n"
              "C:\\Tools\\backup.exe|08:00:00|D24.12.2008|\r\n");
    EXPECT_EQ(platform::readListLines(path), lines);
}

TEST(AnsiListFile, EmptyListGivesEmptyFile) {
    TestFolder folder;
    const std::string path = folder.file("leer.txt");
    // An empty list still creates the file, with zero bytes, and it reads back as no lines at all.
    platform::writeListLines(path, {});
    EXPECT_TRUE(toolkit::fileExists(path));
    EXPECT_EQ(wintest::readBytes(path), "");
    EXPECT_TRUE(platform::readListLines(path).empty());
}

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, ReadAsExpectedLines) {
    TestFolder folder;
    const std::string path = folder.file("liste.txt");
    wintest::writeBytes(path, GetParam().bytes);
    EXPECT_EQ(platform::readListLines(path), GetParam().lines);
}

// Each of CR, LF and CR LF ends a line, and LF followed by CR counts as two ends. A last line
// without an end is kept; one end at the very end adds no empty line, while a second end does. NUL
// bytes stay in the text, and single ANSI bytes come back as multi-byte UTF-8. The final lambda
// names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    AnsiListFile, LineEnds,
    testing::Values(
        LineEndCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineEndCase{"Lf", "a\nb\n", {"a", "b"}},
        LineEndCase{"Cr", "a\rb\r", {"a", "b"}},
        LineEndCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        LineEndCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
        LineEndCase{"EmptyLinesInTheMiddle", "a\r\n\r\n\nb\r\rc\r\n", {"a", "", "", "b", "", "c"}},
        LineEndCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
        LineEndCase{"LoneCrAtEnd", "a\r", {"a"}},
        LineEndCase{"OnlyALineEnd", "\r\n", {""}},
        LineEndCase{"TwoLineEndsAtEnd", "a\r\n\r\n", {"a", ""}},
        LineEndCase{"EmptyFile", "", {}},
        LineEndCase{"NulBytesStayInTheLine", std::string("a\0b\r\n\0", 6),
                    {std::string("a\0b", 3), std::string("\0", 1)}},
        LineEndCase{"AnsiBytes", "Gr\xF6\xDF" "e\r\n\x80", {"Gr\xC3\xB6\xC3\x9F" "e", "\xE2\x82\xAC"}}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

TEST(AnsiListFile, SavingReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    TestFolder folder;
    const std::string path = folder.file("Aufgabenliste.txt");
    wintest::writeBytes(path, "alt 1\r\nalt 2\r\nalt 3\r\n");

    // A save of one line over three leaves that line and no other file in the folder, so the
    // save's temporary file is gone afterwards.
    platform::writeListLines(path, {"neu"});

    EXPECT_EQ(wintest::readBytes(path), "neu\r\n");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"Aufgabenliste.txt"});
}

// Some tool left the save's temporary file behind hidden or read-only: every
// later save still works, and the list takes none of its attributes.
TEST(AnsiListFile, StaleTemporaryFileNeverBlocksSaving) {
    // Each attribute set is tried in a fresh folder holding a stale "<list>.tmp". Two saves in a
    // row must both succeed, the list must carry none of the three attributes, and the stale file
    // must be gone.
    for (const DWORD attributes : {DWORD(FILE_ATTRIBUTE_HIDDEN), DWORD(FILE_ATTRIBUTE_READONLY),
                                   DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)}) {
        SCOPED_TRACE(attributes);
        TestFolder folder;
        const std::string path = folder.file("Aufgabenliste.txt");
        const std::string stale = path + ".tmp";
        wintest::writeBytes(path, "alt\r\n");
        wintest::writeBytes(stale, "halb");
        ASSERT_TRUE(SetFileAttributesW(toolkit::widen(stale).c_str(), attributes));

        for (const char* line : {"erste", "zweite"}) {
            EXPECT_NO_THROW(platform::writeListLines(path, {line})) << line;
            EXPECT_EQ(wintest::readBytes(path), std::string(line) + "\r\n");
        }
        const DWORD after = GetFileAttributesW(toolkit::widen(path).c_str());
        EXPECT_EQ(after & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM), 0u);
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"Aufgabenliste.txt"});
        // Resets the list's attributes before the folder goes out of scope.
        SetFileAttributesW(toolkit::widen(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// An export goes to a place the user chose: a "<name>.tmp" there is the user's
// and stays as it is, also when the export fails.
TEST(AnsiListFile, ExportLeavesTheUsersTmpFileAlone) {
    TestFolder folder;
    const std::string path = folder.file("Liste.txt");
    wintest::writeBytes(path + ".tmp", "meine Notizen");
    platform::AnsiListFiles files;

    // A successful export writes the target and leaves "Liste.txt.tmp" with its content. A
    // read-only target then makes the export throw, and the user's file is still there, unchanged.
    files.exportTo(path, {"a|10:00:00|2|"});
    EXPECT_EQ(wintest::readBytes(path), "a|10:00:00|2|\r\n");
    EXPECT_EQ(wintest::readBytes(path + ".tmp"), "meine Notizen");
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"Liste.txt", "Liste.txt.tmp"}));

    wintest::setReadOnly(path, true);
    EXPECT_THROW(files.exportTo(path, {"b|11:00:00|3|"}), std::runtime_error);
    EXPECT_EQ(wintest::readBytes(path + ".tmp"), "meine Notizen");
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"Liste.txt", "Liste.txt.tmp"}));
    wintest::setReadOnly(path, false);
}

TEST(AnsiListFile, CopyReplacesTheTarget) {
    TestFolder folder;
    wintest::writeBytes(folder.file("a.txt"), "eins\r\n");
    wintest::writeBytes(folder.file("b.txt"), "alt\r\n");

    // copyFileOver overwrites an existing target and leaves the source in place, so both names
    // remain.
    toolkit::copyFileOver(folder.file("a.txt"), folder.file("b.txt"));

    EXPECT_EQ(wintest::readBytes(folder.file("b.txt")), "eins\r\n");
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A failing file operation: how to provoke it, and the system error it must report.
struct FailureCase {
    const char* name;
    // prepare sets up the fresh TestFolder, and act runs on the same folder and must throw.
    std::function<void(const TestFolder&)> prepare;
    std::function<void(const TestFolder&)> act;
    DWORD expectedError;
    std::vector<std::string> filesAfterwards;
    // An empty string skips the content check, so cases that leave no target pass "".
    std::string targetContentAfterwards;  // of "ziel.txt", when it exists
};

class FileFailures : public testing::TestWithParam<FailureCase> {};

// act must throw std::runtime_error whose text contains the system message for expectedError;
// returning without a throw fails. Afterwards the folder must hold exactly filesAfterwards, so no
// partial or temporary file may be left.
TEST_P(FileFailures, ThrowWithTheSystemTextAndLeaveTheOldState) {
    const FailureCase& failure = GetParam();
    TestFolder folder;
    failure.prepare(folder);
    try {
        failure.act(folder);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        const std::string systemText = toolkit::systemErrorText(failure.expectedError);
        EXPECT_NE(std::string(error.what()).find(systemText), std::string::npos)
            << error.what() << "\nshould contain: " << systemText;
    }
    EXPECT_EQ(folder.fileNames(), failure.filesAfterwards);
    if (!failure.targetContentAfterwards.empty()) {
        EXPECT_EQ(wintest::readBytes(folder.file("ziel.txt")), failure.targetContentAfterwards);
    }
    // Clears the read-only flag that readOnlyOldTarget sets on ziel.txt, before the folder goes
    // out of scope.
    if (toolkit::fileExists(folder.file("ziel.txt"))) wintest::setReadOnly(folder.file("ziel.txt"), false);
}

void nothing(const TestFolder&) {}

void oldTarget(const TestFolder& folder) {
    wintest::writeBytes(folder.file("ziel.txt"), "alt\r\n");
}

void readOnlyOldTarget(const TestFolder& folder) {
    oldTarget(folder);
    wintest::setReadOnly(folder.file("ziel.txt"), true);
}

// The cases expect these errors. Writing into a missing folder gives ERROR_PATH_NOT_FOUND. Writing
// over a read-only file gives ERROR_ACCESS_DENIED and keeps the old "alt" content. Reading a
// missing file or a missing folder gives the matching not-found error. Copying a missing source
// gives ERROR_FILE_NOT_FOUND and leaves the target untouched.
INSTANTIATE_TEST_SUITE_P(
    AnsiListFile, FileFailures,
    testing::Values(
        FailureCase{"WriteIntoMissingFolder", nothing,
                    [](const TestFolder& f) { platform::writeListLines(f.file("fehlt\\ziel.txt"), {"x"}); },
                    ERROR_PATH_NOT_FOUND, {}, ""},
        FailureCase{"WriteOverReadOnlyFile", readOnlyOldTarget,
                    [](const TestFolder& f) { platform::writeListLines(f.file("ziel.txt"), {"neu"}); },
                    ERROR_ACCESS_DENIED, {"ziel.txt"}, "alt\r\n"},
        FailureCase{"ReadMissingFile", nothing,
                    [](const TestFolder& f) { platform::readListLines(f.file("ziel.txt")); },
                    ERROR_FILE_NOT_FOUND, {}, ""},
        FailureCase{"ReadFromMissingFolder", nothing,
                    [](const TestFolder& f) { platform::readListLines(f.file("fehlt\\ziel.txt")); },
                    ERROR_PATH_NOT_FOUND, {}, ""},
        FailureCase{"CopyMissingFile", oldTarget,
                    [](const TestFolder& f) { toolkit::copyFileOver(f.file("fehlt.txt"), f.file("ziel.txt")); },
                    ERROR_FILE_NOT_FOUND, {"ziel.txt"}, "alt\r\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Holds a file open without sharing, as another program might.
class LockedFile {
public:
    // Share mode 0 makes every other open of the file fail with a sharing violation while the
    // handle is open. OPEN_EXISTING means a missing file gives INVALID_HANDLE_VALUE, which
    // locked() reports as false.
    explicit LockedFile(const std::string& path)
        : handle_(CreateFileW(toolkit::widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~LockedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    bool locked() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Reading under the lock must throw with the sharing-violation text. Saving may succeed or throw
// depending on the system, and the printed line records which one happened.
TEST(AnsiListFile, LockedFileCannotBeReadAndKeepsItsContentWhenSaved) {
    TestFolder folder;
    const std::string path = folder.file("ziel.txt");
    wintest::writeBytes(path, "alt\r\n");
    bool saved = false;
    {
        LockedFile lock(path);
        ASSERT_TRUE(lock.locked());
        try {
            platform::readListLines(path);
            ADD_FAILURE() << "reading a locked file did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(toolkit::systemErrorText(ERROR_SHARING_VIOLATION)),
                      std::string::npos)
                << error.what();
        }
        saved = false;
        try {
            platform::writeListLines(path, {"neu"});
            saved = true;
        } catch (const std::runtime_error& error) {
            EXPECT_STRNE(error.what(), "");
        }
        std::printf("[ info ] save over a locked file: %s\n", saved ? "replaced" : "refused");
    }
    // Replacing an open file is refused by Windows; Wine may allow it. Either way
    // the file holds one whole version and no temporary file stays behind.
    EXPECT_EQ(wintest::readBytes(path), saved ? "neu\r\n" : "alt\r\n");
    // Whichever way the save went, only the list remains, so the save's temporary file is removed
    // on both paths.
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"ziel.txt"});
}

// Another program has the list open but lets others read it (an editor that
// keeps it open for writing, a tool that will rename it): the list is read.
TEST(AnsiListFile, FileOpenElsewhereWithReadSharingIsRead) {
    struct Holder {
        const char* name;
        DWORD access, sharing;
    };
    // The first holder writes and shares only reading; the second holds read and delete access and
    // shares reading and writing. Both let a reader in, so readListLines must succeed while the
    // handle stays open.
    for (const Holder& holder : {Holder{"writing", GENERIC_WRITE, FILE_SHARE_READ},
                                 Holder{"about to rename", GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
        SCOPED_TRACE(holder.name);
        TestFolder folder;
        const std::string path = folder.file("Aufgabenliste.txt");
        wintest::writeBytes(path, "a|10:00:00|2|\r\n");
        const HANDLE open = CreateFileW(toolkit::widen(path).c_str(), holder.access, holder.sharing, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(open, INVALID_HANDLE_VALUE);
        EXPECT_EQ(platform::readListLines(path), std::vector<std::string>{"a|10:00:00|2|"});
        CloseHandle(open);
    }
}

TEST(ProgramFolder, IsTheExecutablesFolderWhateverTheWorkingDirectory) {
    const std::string before = toolkit::programFolder();
    ASSERT_FALSE(before.empty());
    // programFolder ends in a backslash, and the test executable lies in that folder.
    EXPECT_EQ(before.back(), '\\');
    EXPECT_TRUE(toolkit::fileExists(before + "win_tests.exe")) << before;

    TestFolder elsewhere;
    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    // The working directory is switched to a temporary folder, programFolder is read again, and
    // the old directory is restored before the checks, so later tests run in it even when a check
    // here fails.
    ASSERT_TRUE(SetCurrentDirectoryW(toolkit::widen(elsewhere.path()).c_str()));
    const std::string after = toolkit::programFolder();
    SetCurrentDirectoryW(previous);

    EXPECT_EQ(after, before);
    EXPECT_NE(after, elsewhere.path());
}

TEST(FileExists, TellsFilesFromFoldersAndMissingNames) {
    TestFolder folder;
    wintest::writeBytes(folder.file("da.txt"), "x");
    EXPECT_TRUE(toolkit::fileExists(folder.file("da.txt")));
    EXPECT_FALSE(toolkit::fileExists(folder.file("fehlt.txt")));
    // A folder's path counts as not existing, so fileExists answers true only for files.
    EXPECT_FALSE(toolkit::fileExists(folder.path()));
}

}  // namespace
