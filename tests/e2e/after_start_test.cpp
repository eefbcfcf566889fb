// What happens after a start, with the real program: a probe that runs 2 s and
// ends with code 3 (the history's end line, the status line while it runs and
// after, the notice); two starts of one task in one minute with "NichtDoppelt"
// off and on; and the end of the program or the session while starts wait.
#include <functional>
#include <string>
#include <vector>

#include "build_files.h"
#include "e2e_fixture.h"
#include "editor_steps.h"
#include "history_lines.h"
#include "mass_launch.h"
#include "screenshot.h"
#include "wide_text.h"

namespace e2e {
namespace {

constexpr DWORD waitMs = 15000;

bool contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The line that tells of the end, or empty.
std::wstring endLine(const ProgramFolder& folder) {
    for (const std::wstring& line : historyLines(folder))
        if (isEndLine(line)) return line;
    return {};
}

class AfterStartTest : public SchedulerTest {
protected:
    void startTwiceWhileRunning(bool singleCopy);
    void endWhileStartsWait(const std::function<void(SchedulerApp&)>& end, const std::wstring& reason);
};

TEST_F(AfterStartTest, AProbeThatEndsWithCode3After2SecondsInTheHistoryTheStatusLineAndABox) {
    const LocalMoment due = calmMoment(25);
    const std::wstring parameters = L"--warte=2000 --code=3";
    folder.writeList({weekdayTask(folder.probe(), due, parameters)});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(clickTaskLine(app, 0));
    const std::wstring minute = due.time.substr(0, 5);
    const auto status = [&] { return app.text(ids::Statuszeile); };

    ASSERT_TRUE(waitUntil([&] { return contains(status(), L", l\u00e4uft seit " + minute); }, waitMs))
        << toUtf8(status());
    EXPECT_TRUE(saveWindowPicture(app.mainWindow(), ownFolder() + L"after-start-running.bmp"));

    ASSERT_TRUE(waitUntil([&] { return !endLine(folder).empty(); }, waitMs));
    const std::wstring line = endLine(folder);
    // Under the moment of the start (the planner's reading in the due minute).
    EXPECT_EQ(0u, line.find(due.date + L" " + minute + L":")) << toUtf8(line);
    const std::wstring result = L" | beendet | Code 3 nach 0:00:0";
    const std::wstring tail = L" | " + folder.probe() + L" | " + parameters;
    const std::size_t at = line.find(result);
    ASSERT_NE(std::wstring::npos, at) << toUtf8(line);
    ASSERT_EQ(line.size(), at + result.size() + 1 + tail.size()) << toUtf8(line);
    const wchar_t second = line[at + result.size()];
    EXPECT_TRUE(second == L'2' || second == L'3') << "ran about 2 s: " << toUtf8(line);
    EXPECT_EQ(tail, line.substr(at + result.size() + 1));
    const std::wstring ran = std::wstring(L"0:00:0") + second;

    const std::wstring after = L", zuletzt " + due.date + L" " + minute + L" gestartet, beendet mit Code 3 nach " + ran;
    EXPECT_TRUE(waitUntil([&] { return contains(status(), after); }, waitMs)) << toUtf8(status());
    // Told like a start that failed, with the code.
    HWND box = waitMessageBox(app.processId(), applicationTitle, waitMs);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(folder.probe() + L"\nbeendet mit Code 3 nach " + ran, messageBoxText(box));
    EXPECT_TRUE(saveWindowPicture(app.mainWindow(), ownFolder() + L"after-start-failed.bmp"));
    answerMessageBox(box, IDOK);

    // The next run shows the last known state from the history.
    SchedulerApp& again = restart();
    ASSERT_NE(nullptr, again.waitVisibleMainWindow());
    ASSERT_TRUE(clickTaskLine(again, 0));
    EXPECT_TRUE(waitUntil([&] { return contains(again.text(ids::Statuszeile), after); }, waitMs))
        << toUtf8(again.text(ids::Statuszeile));
}

// Two lines of one task, due in the same minute: the first start still runs when the second is due.
void AfterStartTest::startTwiceWhileRunning(bool singleCopy) {
    const LocalMoment due = calmMoment(25);
    const std::wstring task = weekdayTask(folder.probe(), due, L"--warte=3000");
    folder.writeList({task, task});
    folder.writeBytes(L"Settings.ini", singleCopy ? "[Optionen]\r\nNichtDoppelt=1\r\n" : "[Optionen]\r\nNichtDoppelt=0\r\n");
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    EXPECT_EQ(singleCopy, app.checked(ids::nichtDoppelt));
    ASSERT_TRUE(waitUntil([&] { return startLines(folder).size() == 2; }, waitMs));
    Sleep(1000);
    const std::vector<std::wstring> lines = startLines(folder);
    const std::wstring started = L" | gestartet | " + folder.probe() + L" | --warte=3000";
    const std::wstring refused = L" | nicht gestartet: l\u00e4uft noch seit " + due.time.substr(0, 5) + L" | " +
                                 folder.probe() + L" | --warte=3000";
    ASSERT_EQ(2u, lines.size());
    // The start held back is written at once, the start when the shell comes back: in either order.
    std::size_t startedLines = 0, refusedLines = 0;
    for (const std::wstring& line : lines) {
        startedLines += contains(line, started) ? 1 : 0;
        refusedLines += contains(line, refused) ? 1 : 0;
    }
    EXPECT_EQ(singleCopy ? 1u : 2u, startedLines) << toUtf8(lines[0]) << "\n" << toUtf8(lines[1]);
    EXPECT_EQ(singleCopy ? 1u : 0u, refusedLines) << toUtf8(lines[0]) << "\n" << toUtf8(lines[1]);
    EXPECT_EQ(singleCopy ? 1u : 2u, readProbeLog(folder.probeLog()).size());
    // Each probe's end is in the history (and the folder can go).
    EXPECT_TRUE(waitUntil([&] { return historyLines(folder).size() == lines.size() + (singleCopy ? 1 : 2); }, waitMs));
}

TEST_F(AfterStartTest, AStillRunningTaskDueAgainStartsTwiceWithTheOptionOff) {
    startTwiceWhileRunning(false);
}

TEST_F(AfterStartTest, AStillRunningTaskDueAgainIsNotStartedWithTheOptionOn) {
    startTwiceWhileRunning(true);
}

// 300 starts due at once; the program or the session ends while most still wait.
// Every task has its line: started, or not started with the reason.
void AfterStartTest::endWhileStartsWait(const std::function<void(SchedulerApp&)>& end, const std::wstring& reason) {
    constexpr int kTasks = 300;
    const LocalMoment due = calmMoment(30);
    folder.writeList(massTasks(folder, due, kTasks));
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow());
    ASSERT_TRUE(waitUntil([&] { return !startLines(folder).empty(); }, 60000));
    end(app);
    ASSERT_TRUE(waitUntil([&] { return int(startLines(folder).size()) >= kTasks; }, 10000))
        << startLines(folder).size() << " of " << kTasks << " tasks in the history";
    const std::wstring notStarted = L" | nicht gestartet: " + reason + L" | ";
    std::size_t started = 0, stopped = 0;
    for (const std::wstring& line : startLines(folder)) {
        EXPECT_EQ(0u, line.find(due.date + L" " + due.time.substr(0, 5))) << toUtf8(line);
        if (contains(line, L" | gestartet | ")) ++started;
        if (contains(line, notStarted)) ++stopped;
    }
    EXPECT_EQ(std::size_t(kTasks), started + stopped);
    EXPECT_GT(stopped, 0u) << "the end came after every start";
    // A probe the shell started writes its own record a moment later.
    EXPECT_TRUE(waitUntil([&] { return massLaunchSoFar(folder, kTasks).probeStarts >= started; }, waitMs));
    EXPECT_EQ(started, massLaunchSoFar(folder, kTasks).probeStarts) << "a start without its line";
}

TEST_F(AfterStartTest, ClosingWhileStartsWaitRecordsEveryStart) {
    endWhileStartsWait(
        [](SchedulerApp& app) {
            PostMessageW(app.mainWindow(), WM_CLOSE, 0, 0);
            EXPECT_TRUE(app.waitExit(10000));
        },
        L"Planer beendet");
}

TEST_F(AfterStartTest, TheSessionEndWhileStartsWaitRecordsEveryStart) {
    endWhileStartsWait(
        [](SchedulerApp& app) {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(app.mainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &result);
            SendMessageTimeoutW(app.mainWindow(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &result);
        },
        L"Sitzung beendet");
}

}  // namespace
}  // namespace e2e
