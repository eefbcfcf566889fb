// The list menu behind "Liste": export, import (valid, invalid, empty, huge,
// random, locked) and emptying, worked through the menu and the file dialogs.
#include <cstdio>
#include <random>

#include "e2e_fixture.h"
#include "editor_steps.h"
#include "file_dialogs.h"
#include "locked_file.h"
#include "wide_text.h"

namespace e2e {
namespace {

const std::wstring listName = L"Aufgabenliste.txt";
const std::wstring backupName = L"Aufgabenliste.bak";
const std::vector<std::wstring> startLines = {L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\b.exe|07:30:00|261|-v",
                                              L"C:\\Tools\\c.exe|08:00:00|D24.12.2030|"};

std::vector<std::wstring> fileNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string randomBytes(size_t size) {
    std::mt19937 generator(20260415);  // the same bytes on every run
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = char(generator() & 0xFF);
    return bytes;
}

class ListCommandsTest : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        folder.writeList(startLines);
        ASSERT_NE(nullptr, start().waitVisibleMainWindow());
        shownAtStart = app->listLines(ids::Ausgabe);
        ASSERT_EQ(startLines.size(), shownAtStart.size());
    }

    // A file next to the program folder, where a user keeps exported lists.
    std::wstring outsideFile(const std::wstring& name) const { return folder.outside() + L"\\" + name; }
    std::string storedList() const { return folder.readBytes(listName).value_or("(no file)"); }

    // "Liste" > command, then the file name entered in the dialog it opens. Returns the
    // dialog (it may still be open, for a question of its own), nullptr when none came.
    HWND chooseFile(ListCommand command, const std::wstring& title, const std::wstring& path) {
        if (!chooseListCommand(*app, command)) return nullptr;
        HWND dialog = waitFileDialog(app->processId(), title, 15000);
        return dialog && enterFileName(dialog, path) ? dialog : nullptr;
    }
    // The dialog closed and the command that opened it has finished, or shows a box.
    void waitCommandDone(HWND dialog) {
        EXPECT_TRUE(waitUntil([&] { return !IsWindow(dialog); }, 60000));
        EXPECT_TRUE(app->answers());
    }
    // Export to a file that exists: the dialog asks before overwriting; Yes.
    void confirmOverwrite(HWND dialog) {
        HWND question = waitOwnedBox(app->processId(), dialog, 15000);
        ASSERT_NE(nullptr, question);
        EXPECT_FALSE(messageBoxText(question).empty());
        answerMessageBox(question, IDYES);
    }
    // The default error report: its text, answered with OK.
    std::wstring errorReport() {
        const std::wstring text = answerNextBox(*app, applicationTitle, IDOK);
        std::printf("[ note     ] error report: %s\n", toUtf8(text).c_str());
        return text;
    }
    void expectListAsAtStart() {
        EXPECT_EQ(shownAtStart, app->listLines(ids::Ausgabe));
        EXPECT_EQ(listFileBytes(startLines), storedList());
    }

    std::vector<std::wstring> shownAtStart;
};

TEST_F(ListCommandsTest, ExportOverwriteEmptyAndImportBackGiveTheSameList) {
    const std::wstring exported = outsideFile(L"Export.txt");
    HWND dialog = chooseFile(ListCommand::Exportieren, L"", exported);
    ASSERT_NE(nullptr, dialog);
    waitCommandDone(dialog);
    EXPECT_EQ(listFileBytes(startLines), readFileBytes(exported));

    // One task fewer, exported over the same file.
    ASSERT_TRUE(clickTaskLine(*app, 0));
    app->click(ids::Del);
    const std::vector<std::wstring> rest(startLines.begin() + 1, startLines.end());
    ASSERT_EQ(listFileBytes(rest), storedList());
    dialog = chooseFile(ListCommand::Exportieren, L"", exported);
    ASSERT_NE(nullptr, dialog);
    confirmOverwrite(dialog);
    waitCommandDone(dialog);
    EXPECT_EQ(listFileBytes(rest), readFileBytes(exported));

    ASSERT_TRUE(chooseListCommand(*app, ListCommand::Leeren));
    EXPECT_TRUE(waitUntil([&] { return app->listLines(ids::Ausgabe).empty(); }, 5000));
    EXPECT_EQ(std::string(), storedList());

    dialog = chooseFile(ListCommand::Importieren, importTitle, exported);
    ASSERT_NE(nullptr, dialog);
    waitCommandDone(dialog);
    EXPECT_EQ(std::vector<std::wstring>(shownAtStart.begin() + 1, shownAtStart.end()), app->listLines(ids::Ausgabe));
    EXPECT_EQ(readFileBytes(exported), storedList());
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
}

struct ImportCase {
    const char* name;
    std::string (*content)();
    int answer;  // to the "Fehler" question; 0: no question expected
};

class ImportTest : public ListCommandsTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportTest, ImportedFileReplacesTheListOrAsksToRecreateIt) {
    const ImportCase& import = GetParam();
    const std::wstring source = outsideFile(L"Import.txt");
    ProgramFolder::writeFile(source, import.content());
    HWND dialog = chooseFile(ListCommand::Importieren, importTitle, source);
    ASSERT_NE(nullptr, dialog);
    const ULONGLONG confirmed = utcNow();
    if (import.answer) {
        HWND question = waitMessageBox(app->processId(), errorCaption, 120000);
        ASSERT_NE(nullptr, question);
        std::printf("[ figure   ] %s: %.0f ms from the dialog's OK to the question\n", import.name,
                    millisecondsBetween(confirmed, utcNow()));
        EXPECT_EQ(invalidListQuestion, messageBoxText(question));
        answerMessageBox(question, import.answer);
        // Gone first: until then the box's own loop would answer the check below.
        EXPECT_TRUE(waitUntil([&] { return !IsWindow(question); }, 15000));
    }
    waitCommandDone(dialog);
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));

    if (import.answer == IDNO) {
        // The list from before the import is back.
        expectListAsAtStart();
        EXPECT_FALSE(folder.readBytes(backupName).has_value());
    } else {
        // Recreated, or a valid empty list: nothing in the list or its file.
        EXPECT_TRUE(app->listLines(ids::Ausgabe).empty());
        EXPECT_EQ(std::string(), storedList());
        if (import.answer == IDYES) {
            EXPECT_EQ(listFileBytes(startLines), folder.readBytes(backupName));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportTest,
    ::testing::Values(
        ImportCase{"EmptyFileIsAnEmptyList", [] { return std::string(); }, 0},
        ImportCase{"InvalidLineYesRecreates",
                   [] { return listFileBytes({L"C:\\Tools\\x.exe|10:00:00|3|", L"kaputt"}); }, IDYES},
        ImportCase{"InvalidLineNoRestores",
                   [] { return listFileBytes({L"C:\\Tools\\x.exe|10:00:00|3|", L"kaputt"}); }, IDNO},
        ImportCase{"RandomBytes", [] { return randomBytes(64 * 1024); }, IDNO},
        ImportCase{"FiftyMegabytesOfRandomBytes", [] { return randomBytes(50 * 1024 * 1024); }, IDNO}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

TEST_F(ListCommandsTest, ImportOfALockedFileReportsTheErrorAndKeepsTheList) {
    const std::wstring source = outsideFile(L"Gesperrt.txt");
    ProgramFolder::writeFile(source, listFileBytes({L"C:\\Tools\\x.exe|10:00:00|3|"}));
    LockedFile lock(source);
    ASSERT_TRUE(lock.locked());

    HWND dialog = chooseFile(ListCommand::Importieren, importTitle, source);
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(errorReport().empty());
    waitCommandDone(dialog);
    expectListAsAtStart();
    EXPECT_FALSE(folder.readBytes(backupName).has_value());
}

struct ExportTarget {
    const char* name;
    bool readOnly;  // an existing read-only file; otherwise an existing file held open without sharing
};

class ExportTargetTest : public ListCommandsTest, public ::testing::WithParamInterface<ExportTarget> {};

TEST_P(ExportTargetTest, ExportThatCannotWriteReportsTheErrorAndChangesNothing) {
    const std::wstring target = outsideFile(L"Ziel.txt");
    const std::string before = "alter Inhalt\r\n";
    ProgramFolder::writeFile(target, before);
    if (GetParam().readOnly) {
        ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    std::optional<LockedFile> lock;
    if (!GetParam().readOnly) {
        lock.emplace(target);
        ASSERT_TRUE(lock->locked());
    }

    HWND dialog = chooseFile(ListCommand::Exportieren, L"", target);
    ASSERT_NE(nullptr, dialog);
    confirmOverwrite(dialog);
    EXPECT_FALSE(errorReport().empty());
    waitCommandDone(dialog);
    lock.reset();

    EXPECT_EQ(before, readFileBytes(target));
    expectListAsAtStart();
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
    // No temporary file is left beside the target.
    for (const std::wstring& name : fileNames(folder.outside()))
        EXPECT_NE(0u, name.rfind(L"Ziel.txt.", 0)) << toUtf8(name);
}

INSTANTIATE_TEST_SUITE_P(Targets, ExportTargetTest,
                         ::testing::Values(ExportTarget{"ReadOnlyFile", true}, ExportTarget{"LockedFile", false}),
                         [](const ::testing::TestParamInfo<ExportTarget>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
