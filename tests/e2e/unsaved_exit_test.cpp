// A change that could not be saved is not lost at the end without a word:
// closing asks, and the end of the Windows session saves once more instead.
#include <optional>

#include "e2e_fixture.h"
#include "editor_steps.h"
#include "locked_file.h"

namespace e2e {
namespace {

const std::wstring exitQuestion = L"Die Aufgabenliste konnte nicht gespeichert werden. Trotzdem beenden?";
const std::vector<std::wstring> startLines = {L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\b.exe|07:30:00|3|"};

class UnsavedExitTest : public SchedulerTest {
protected:
    // Starts on the two lines, locks the list and deletes the first task: the save fails.
    void deleteWhileLocked() {
        folder.writeList(startLines);
        ASSERT_NE(nullptr, start().waitVisibleMainWindow());
        lock.emplace(folder.file(L"Aufgabenliste.txt"));
        ASSERT_TRUE(lock->locked());
        ASSERT_TRUE(clickTaskLine(*app, 0));
        app->clickAndLeave(ids::Del);
        ASSERT_FALSE(answerNextBox(*app, applicationTitle, IDOK).empty()) << "no report of the failed save";
        ASSERT_EQ(1u, app->listLines(ids::Ausgabe).size());
    }
    LRESULT sendSessionMessage(UINT message, WPARAM wParam) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(app->mainWindow(), message, wParam, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &result);
        return LRESULT(result);
    }

    std::optional<LockedFile> lock;
};

TEST_F(UnsavedExitTest, ClosingAfterAFailedSaveAsksAndNeinKeepsTheProgramRunning) {
    ASSERT_NO_FATAL_FAILURE(deleteWhileLocked());

    PostMessageW(app->mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(exitQuestion, answerNextBox(*app, applicationTitle, IDNO));
    EXPECT_FALSE(app->waitExit(2000));
    EXPECT_TRUE(app->answers());
    EXPECT_TRUE(IsWindowVisible(app->mainWindow()));

    PostMessageW(app->mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(exitQuestion, answerNextBox(*app, applicationTitle, IDYES));
    EXPECT_TRUE(app->waitExit(15000));
    lock.reset();
    EXPECT_EQ(listFileBytes(startLines), folder.readBytes(L"Aufgabenliste.txt"));
}

TEST_F(UnsavedExitTest, OnceALaterSaveWorkedClosingAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(deleteWhileLocked());
    lock.reset();
    app->click(ids::Del);  // nothing selected: saves the list
    EXPECT_EQ(listFileBytes({startLines[1]}), folder.readBytes(L"Aufgabenliste.txt"));
    PostMessageW(app->mainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app->waitExit(15000));
}

TEST_F(UnsavedExitTest, EndOfTheSessionAsksNothingAndSavesOnceMore) {
    ASSERT_NO_FATAL_FAILURE(deleteWhileLocked());
    EXPECT_EQ(TRUE, sendSessionMessage(WM_QUERYENDSESSION, 0)) << "the program held up the log-off";
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
    lock.reset();
    sendSessionMessage(WM_ENDSESSION, TRUE);
    EXPECT_EQ(listFileBytes({startLines[1]}), folder.readBytes(L"Aufgabenliste.txt"));
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
}

}  // namespace
}  // namespace e2e
