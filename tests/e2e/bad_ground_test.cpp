// Files and registry keys the scheduler may not change: it reports or shrugs,
// and keeps running.
#include <cstdio>

#include "e2e_fixture.h"
#include "wide_text.h"

namespace e2e {
namespace {

// The settings file is made read-only before the start, so the save that follows the
// "Deaktivieren" click fails; the test expects a titled error box, then a program that still runs
// and answers, shows the toggled caption, and has left the file untouched.
TEST_F(SchedulerTest, ReadOnlySettingsReportsTheErrorAndTheProgramCarriesOn) {
    const std::string settings = "[Optionen]\r\nMinimiert=0\r\nAktiviert=1\r\n";
    folder.writeBytes(L"Settings.ini", settings);
    folder.setReadOnly(L"Settings.ini");
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());

    // The error box is modal and holds the click's handler, so the click is left without waiting
    // for it to return.
    app.clickAndLeave(ids::deakt);
    HWND report = waitMessageBox(app.processId(), applicationTitle, 10000);
    ASSERT_NE(nullptr, report);
    const std::wstring text = messageBoxText(report);
    EXPECT_FALSE(text.empty());
    std::printf("[ note     ] error report: %s\n", toUtf8(text).c_str());
    answerMessageBox(report, IDOK);

    // The box must be gone before the checks, so they see the program after the error has been
    // answered.
    EXPECT_TRUE(waitUntil([&] { return openMessageBox(app.processId()) == nullptr; }, 10000));
    EXPECT_TRUE(app.running());
    EXPECT_TRUE(app.answers());
    // The toggle itself went through before the save failed.
    EXPECT_EQ(activateCaption, app.text(ids::deakt));
    // The file keeps every byte, including its CRLF line ends.
    EXPECT_EQ(settings, folder.readBytes(L"Settings.ini"));
}

// An autostart value is written, then the Run key is locked: the box must show clear, no message
// box may appear, and the value must survive.
TEST_F(SchedulerTest, RunKeyThatCannotBeOpenedReadsAsAutostartOff) {
    const std::wstring oldFolderData = L"\"C:\\Alter Ordner\\scheduler.exe\"";
    writeAutostart(oldFolderData);
    {
        RunKeyLock lock;
        if (!RunKeyLock::refusesAccess()) GTEST_SKIP() << "this system grants the Run key despite its security";
        SchedulerApp& app = start();
        ASSERT_NE(nullptr, app.waitVisibleMainWindow());
        EXPECT_FALSE(app.checked(ids::autorun));
        EXPECT_EQ(nullptr, openMessageBox(app.processId()));
        EXPECT_TRUE(app.answers());
        // The program is ended while the key is still locked; the value is read back only after
        // the lock is lifted at the end of the block.
        app.end();
    }
    EXPECT_EQ(oldFolderData, readAutostart());
}

}  // namespace
}  // namespace e2e
