// "Verpasste Aufgaben nachholen": the program ended, its record moved back two
// minutes as if it had been off then, and started again: the probe whose minute
// lies in those two minutes is made up once, and its history line is that of a
// made-up start.
#include <string>

#include "e2e_fixture.h"
#include "history_lines.h"
#include "tasks/history/launch_history.h"
#include "wide_text.h"

namespace e2e {
namespace {

// How many times `part` occurs in `text`.
int occurrences(const std::wstring& text, const std::wstring& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST_F(SchedulerTest, ATaskMissedWhileTheProgramWasOffIsMadeUpOnceAndMarked) {
    // The probe's minute is the one before the first start: it never falls due while the program runs.
    const LocalMoment now = calmMoment(40);
    const LocalMoment missed = momentAt(now.minuteStartUtc - 60 * fileTimeSecond);
    folder.writeList({weekdayTask(folder.probe(), missed, L"/nachholen")});
    folder.writeBytes(L"Settings.ini", "[Optionen]\r\nNachholen=1\r\n");

    SchedulerApp& first = start();
    ASSERT_NE(nullptr, first.waitVisibleMainWindow());
    EXPECT_TRUE(first.checked(ids::nachholen));
    first.end();  // closed: the record holds the moment it ended
    EXPECT_TRUE(readProbeLog(folder.probeLog()).empty()) << "nothing was due while it ran";

    // As if the program had been off for the last two minutes.
    const std::string record = folder.readBytes(L"Planerstand.txt").value_or("");
    const std::size_t lineEnd = record.find("\r\n");
    ASSERT_NE(std::string::npos, lineEnd) << record;
    const long long ended = std::stoll(record.substr(0, lineEnd));
    const long long startedUnix = static_cast<long long>(now.minuteStartUtc / fileTimeSecond) - 11644473600LL;
    ASSERT_GE(ended, startedUnix);
    ASSERT_LT(ended, startedUnix + 60) << "ended within the minute it started";
    folder.writeBytes(L"Planerstand.txt", std::to_string(ended - 120) + record.substr(lineEnd));

    start();
    ASSERT_TRUE(waitUntil([&] { return !readProbeLog(folder.probeLog()).empty(); }, 15000)) << "not made up";
    Sleep(3000);  // and not again
    const auto records = readProbeLog(folder.probeLog());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(std::vector<std::wstring>{L"/nachholen"}, records[0].arguments);
    EXPECT_EQ(folder.probeFolder(), records[0].workDirectory);

    // One line in the history, written as every made-up start is: after the moment it was started.
    tasks::LaunchOutcome madeUp;
    madeUp.file = toUtf8(folder.probe());
    madeUp.parameters = "/nachholen";
    madeUp.started = true;
    madeUp.kind = tasks::StartKind::MadeUp;
    const std::wstring line = fromUtf8(tasks::historyLine(madeUp));  // " | ... | <probe> | /nachholen" after the empty moment
    const std::wstring history = fromAnsi(folder.readBytes(L"Protokoll.txt").value_or(""));
    EXPECT_EQ(1, occurrences(history, line.substr(1) + L"\r\n")) << toUtf8(history);
    // Besides the line of the probe's end, no other line names it: no second start, no miss.
    int linesOfStarts = 0;
    for (const std::wstring& start : startLines(folder)) linesOfStarts += occurrences(start, folder.probe());
    EXPECT_EQ(1, linesOfStarts) << toUtf8(history);
}

// The box writes its own key, and only that one; unticked it reads 0.
TEST_F(SchedulerTest, TheMakeUpBoxWritesItsOwnKeyOnly) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    EXPECT_FALSE(app.checked(ids::nachholen));
    app.click(ids::nachholen);
    EXPECT_EQ(1, iniOption(folder, L"Nachholen"));
    EXPECT_EQ(-1, iniOption(folder, L"Minimiert"));
    EXPECT_EQ(-1, iniOption(folder, L"Aktiviert"));
    EXPECT_TRUE(folder.readBytes(L"Planerstand.txt").has_value()) << "watched from the moment it was ticked";
    app.click(ids::nachholen);
    EXPECT_EQ(0, iniOption(folder, L"Nachholen"));
    SchedulerApp& again = restart();
    ASSERT_NE(nullptr, again.waitVisibleMainWindow());
    EXPECT_FALSE(again.checked(ids::nachholen));
}

}  // namespace
}  // namespace e2e
