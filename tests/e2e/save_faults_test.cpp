// Nothing is lost when the program's files cannot be read or written: another
// program holds Aufgabenliste.txt or Settings.ini open without sharing, or the
// program folder became read-only. The default error report shows the system's
// text, the program keeps running, the change stays shown and in memory (an
// added task still starts), and the next save after the fault writes everything.
#include <cstdio>
#include <memory>
#include <optional>

#include "e2e_fixture.h"
#include "editor_steps.h"
#include "file_dialogs.h"
#include "immutable_folder.h"
#include "locked_file.h"
#include "picker.h"
#include "wide_text.h"

namespace e2e {
namespace {

enum class Fault { ListLocked, SettingsLocked, FolderReadOnly };
// The command whose save meets the fault; StartUp: the fault is there before the program starts.
enum class Command { StartUp, AddDueTask, DeleteFirst, Import, ToggleActivation };

struct SaveFaultCase {
    const char* name;
    Fault fault;
    Command command;
};

const std::vector<std::wstring> startLines = {L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\b.exe|07:30:00|261|-v",
                                              L"C:\\Tools\\c.exe|08:00:00|D24.12.2030|"};
const std::vector<std::wstring> importLines = {L"C:\\Neu\\x.exe|09:00:00|3|", L"C:\\Neu\\y.exe|10:00:00|4|/y"};
const std::string startSettings = "[Optionen]\r\nMinimiert=0\r\nAktiviert=1\r\n";

std::wstring systemText(DWORD code) {
    wchar_t* buffer = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = buffer ? buffer : L"";
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return text;
}

int boxOfWeekday(WORD dayOfWeek) {
    const int sundayFirst[] = {ids::so, ids::mo, ids::di, ids::mi, ids::don, ids::fr, ids::sa};
    return sundayFirst[dayOfWeek];
}

class SaveFaultTest : public SchedulerTest, public ::testing::WithParamInterface<SaveFaultCase> {
protected:
    bool listFault() const { return GetParam().fault != Fault::SettingsLocked && GetParam().command != Command::ToggleActivation; }

    // Sets the fault up; false (with the test skipped) where this system cannot make a folder read-only.
    bool applyFault() {
        if (GetParam().fault == Fault::FolderReadOnly) {
            readOnly = std::make_unique<ImmutableFolder>(folder.path());
            if (!readOnly->holds()) {
                readOnly.reset();
                return false;
            }
            return true;
        }
        lock.emplace(folder.file(GetParam().fault == Fault::ListLocked ? L"Aufgabenliste.txt" : L"Settings.ini"));
        return lock->locked();
    }
    void liftFault() {
        lock.reset();
        readOnly.reset();
    }

    // Adds a task for the probe due this minute, through the editor; the save will fail.
    std::wstring addDueTask() {
        const LocalMoment due = calmMoment(40);
        if (!browseFor(*app, folder.probe())) return {};
        if (!setPicker(*app, ids::PickTime, todayAt(due.local.wHour, due.local.wMinute))) return {};
        app->click(boxOfWeekday(due.local.wDayOfWeek));
        app->clickAndLeave(ids::Add);
        return folder.probe() + L"|" + longTimeText(todayAt(due.local.wHour, due.local.wMinute)) + L"|" +
               due.weekdayDigit + L"|";
    }
    bool import() {
        const std::wstring source = folder.outside() + L"\\Import.txt";
        ProgramFolder::writeFile(source, listFileBytes(importLines));
        if (!chooseListCommand(*app, ListCommand::Importieren)) return false;
        HWND dialog = waitFileDialog(app->processId(), importTitle, 15000);
        return dialog && enterFileName(dialog, source);
    }

    std::optional<LockedFile> lock;
    std::unique_ptr<ImmutableFolder> readOnly;
};

TEST_P(SaveFaultTest, ReportsTheSystemTextKeepsTheChangeAndTheNextSaveWritesEverything) {
    const SaveFaultCase& fault = GetParam();
    folder.writeList(startLines);
    folder.writeBytes(L"Settings.ini", startSettings);

    // What the list holds after the command, and what the file should hold once saved.
    std::vector<std::wstring> expected = startLines;
    if (fault.command == Command::StartUp) {
        if (!applyFault()) GTEST_SKIP() << "the fault cannot be made here";
        start();
    } else {
        ASSERT_NE(nullptr, start().waitVisibleMainWindow());
        if (!applyFault()) GTEST_SKIP() << "the fault cannot be made here";
        switch (fault.command) {
        case Command::AddDueTask: {
            const std::wstring added = addDueTask();
            ASSERT_FALSE(added.empty());
            expected.push_back(added);
            break;
        }
        case Command::DeleteFirst:
            ASSERT_TRUE(clickTaskLine(*app, 0));
            app->clickAndLeave(ids::Del);
            expected.erase(expected.begin());
            break;
        case Command::Import:
            ASSERT_TRUE(import());
            expected = importLines;
            break;
        default:  // ToggleActivation
            app->clickAndLeave(ids::deakt);
            break;
        }
    }

    const std::wstring report = answerNextBox(*app, applicationTitle, IDOK);
    std::printf("[ note     ] error report: %s\n", toUtf8(report).c_str());
    // Replacing a file that another program holds open is refused as a sharing
    // violation or as access denied, depending on the step that meets the lock.
    const bool systemTextShown =
        report.find(systemText(ERROR_ACCESS_DENIED)) != std::wstring::npos ||
        (fault.fault != Fault::FolderReadOnly && report.find(systemText(ERROR_SHARING_VIOLATION)) != std::wstring::npos);
    EXPECT_TRUE(systemTextShown) << toUtf8(report);
    ASSERT_NE(nullptr, app->waitVisibleMainWindow());
    EXPECT_TRUE(app->answers());
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));

    // The change stays shown; a list that could not be read at start-up is not shown yet.
    const size_t shown = fault.command == Command::StartUp && fault.fault == Fault::ListLocked ? 0 : expected.size();
    EXPECT_EQ(shown, app->listLines(ids::Ausgabe).size());
    if (fault.command == Command::AddDueTask) {
        EXPECT_TRUE(waitUntil([&] { return !readProbeLog(folder.probeLog()).empty(); }, 70000))
            << "the task that could not be saved still starts";
        if (fault.fault == Fault::FolderReadOnly) {
            // Its start cannot be written to the launch history either: reported once, the start stands.
            const std::wstring historyReport = answerNextBox(*app, applicationTitle, IDOK);
            EXPECT_NE(std::wstring::npos, historyReport.find(L"Protokoll.txt")) << toUtf8(historyReport);
        }
    }
    const std::wstring activation = fault.command == Command::ToggleActivation ? activateCaption : deactivateCaption;
    EXPECT_EQ(activation, app->text(ids::deakt));

    liftFault();
    EXPECT_EQ(listFileBytes(startLines), folder.readBytes(L"Aufgabenliste.txt")) << "the file keeps its last version";
    EXPECT_EQ(startSettings, folder.readBytes(L"Settings.ini"));

    // The next save: "Löschen" with nothing selected saves the list, "minimiert starten" the options.
    if (listFault()) {
        app->click(ids::Del);
        EXPECT_EQ(listFileBytes(expected), folder.readBytes(L"Aufgabenliste.txt"));
        EXPECT_EQ(expected.size(), app->listLines(ids::Ausgabe).size());
    } else {
        app->click(ids::minimiert);
        EXPECT_EQ(1, iniOption(folder, L"Minimiert"));
        EXPECT_EQ(fault.command == Command::ToggleActivation ? 0 : 1, iniOption(folder, L"Aktiviert"));
    }
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(SaveFaultCase{"ListLockedAtStartUpIsReadBeforeTheNextSave", Fault::ListLocked, Command::StartUp},
                      SaveFaultCase{"ListLockedAtAddKeepsTheNewTaskStarting", Fault::ListLocked, Command::AddDueTask},
                      SaveFaultCase{"ListLockedAtDeleteKeepsTheTaskDeleted", Fault::ListLocked, Command::DeleteFirst},
                      SaveFaultCase{"ListLockedAtImportKeepsTheImportedList", Fault::ListLocked, Command::Import},
                      SaveFaultCase{"SettingsLockedAtStartUpKeepTheDefaults", Fault::SettingsLocked, Command::StartUp},
                      SaveFaultCase{"SettingsLockedAtToggleKeepTheNewState", Fault::SettingsLocked,
                                    Command::ToggleActivation},
                      SaveFaultCase{"ReadOnlyFolderAtAddKeepsTheNewTaskStarting", Fault::FolderReadOnly,
                                    Command::AddDueTask},
                      SaveFaultCase{"ReadOnlyFolderAtToggleKeepsTheNewState", Fault::FolderReadOnly,
                                    Command::ToggleActivation}),
    [](const ::testing::TestParamInfo<SaveFaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
