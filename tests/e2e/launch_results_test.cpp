// How finished starts come back to the window: the message the workers post
// carries nothing, so the same message from another program changes nothing;
// and a thousand tasks due in one minute all start and are all in the history.
#include <cstdio>
#include <string>

#include "e2e_fixture.h"
#include "history_lines.h"
#include "mass_launch.h"
#include "wide_text.h"
#include "window_search.h"

namespace e2e {
namespace {

using LaunchResultsTest = SchedulerTest;

bool startsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST_F(LaunchResultsTest, TheResultMessageFromAnotherProgramChangesNothingAndIsNotReported) {
    const LocalMoment due = calmMoment(20);
    folder.writeList({weekdayTask(folder.probe(), due, L"/echt")});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(waitUntil([&] { return startLines(folder).size() == 1; }, 15000)) << "the real start";
    const std::vector<HWND> info = topLevelWindows(app.processId(), ORVELTA_INFO_CLASS);
    ASSERT_EQ(1u, info.size());

    // Nothing, values that look like pointers into nowhere, and a pointer into this process.
    int madeUp = 42;
    const LPARAM values[] = {0, LPARAM(0x12345678), LPARAM(-1), reinterpret_cast<LPARAM>(&madeUp)};
    for (LPARAM value : values) {
        EXPECT_TRUE(PostMessageW(app.mainWindow(), ids::LaunchFinishedMessage, 0, value));
        EXPECT_TRUE(PostMessageW(app.mainWindow(), ids::HistoryOpenedMessage, 0, value));
        EXPECT_TRUE(PostMessageW(info[0], info_ids::LinkOpenedMessage, 0, value));
    }
    // Posted messages come after sent ones: give the window time to handle them.
    Sleep(2000);

    EXPECT_TRUE(app.running()) << "the scheduler ended";
    EXPECT_TRUE(app.answers());
    HWND box = openMessageBox(app.processId());
    EXPECT_EQ(nullptr, box) << toUtf8(box ? messageBoxText(box) : L"");
    EXPECT_EQ(1u, startLines(folder).size()) << "nothing recorded twice or made up";
    EXPECT_EQ(1u, readProbeLog(folder.probeLog()).size());
}

TEST_F(LaunchResultsTest, AThousandTasksDueInOneMinuteAllStartAndAreAllInTheHistoryAsStarted) {
    constexpr int kTasks = 1000;
    const LocalMoment due = calmMoment(20);
    folder.writeList(massTasks(folder, due, kTasks));
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow(60000));

    // All are handed to the shell in the first tick; under Wine each probe is a
    // process start of its own, which takes a while.
    const auto allDone = [&] {
        const MassLaunch so = massLaunchSoFar(folder, kTasks);
        return so.probeStarts == std::size_t(kTasks) && so.startedInHistory == std::size_t(kTasks) &&
               so.endedInHistory == std::size_t(kTasks);
    };
    waitUntil(allDone, 10 * 60 * 1000, 500);
    const MassLaunch result = massLaunchSoFar(folder, kTasks);
    std::printf("[ figure   ] %zu starts, the last %.1f s after the minute began\n", result.probeStarts,
                millisecondsBetween(due.minuteStartUtc, result.lastStartUtc) / 1000.0);

    EXPECT_EQ(std::size_t(kTasks), result.probeStarts);
    EXPECT_EQ(std::size_t(kTasks), result.startedInHistory);
    EXPECT_EQ(std::size_t(kTasks), result.endedInHistory) << "every probe's end, with code 0";
    EXPECT_EQ(0u, result.otherLines) << "no start failed";
    EXPECT_EQ(0u, result.extraStarts) << "no task started twice";
    // Recorded under the minute that found them due, however long the starts took.
    const std::wstring requested = due.date + L" " + due.time.substr(0, 5);
    for (const std::wstring& line : startLines(folder)) {
        if (!startsWith(line, requested)) {
            ADD_FAILURE() << toUtf8(line);
            break;
        }
    }
    EXPECT_TRUE(app.answers());
    EXPECT_EQ(nullptr, openMessageBox(app.processId()));
}

}  // namespace
}  // namespace e2e
