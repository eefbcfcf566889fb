// Missed tasks made up: after the program was closed or killed, or the computer
// slept, each task that fell due meanwhile starts once, in table order, marked
// as made up; older misses and the program's own logoff.exe and restart.exe are
// only recorded; a start is never made twice; the record costs nothing on an idle day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sleep_rig.h"
#include "tasks/make_up/run_record.h"
#include "tasks/history/start_results.h"
#include "tasks/history/start_status.h"

using fakes::SleepRig;
using Lines = std::vector<std::string>;

namespace {

struct Now {
    int year, month, day, hour, minute, second;
};

// How the time between the two moments passes.
enum class Gap {
    Closed,     // the program was closed, and started again
    Killed,     // the program was killed (or the power failed), and started again
    Suspended,  // the computer slept, the program kept running
    SuspendedTimeSetFirst,  // the same, and the system set the clock before it told of the resume
    ClockSet,   // the clock was set forward by hand while the program ran, which was then killed
};

struct MissCase {
    const char* name;
    Lines tasks;
    Now first;            // the program starts, minimised, with the option as below
    long long firstRun;   // seconds it runs
    Gap gap;
    Now after;            // started again, or awake again
    bool option;          // "Verpasste Aufgaben nachholen"
    bool activeAfter;     // scheduling is on after the gap
    Lines launches;       // in the first seconds after the gap
    Lines missed;         // recorded, not started: "file: reason"
};

void setClock(SleepRig& rig, const Now& now) {
    rig.clock.set(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

Lines missedLines(const SleepRig& rig) {
    Lines lines;
    for (const tasks::LaunchOutcome& outcome : rig.missed) {
        EXPECT_FALSE(outcome.started);
        EXPECT_EQ(outcome.kind, tasks::StartKind::MadeUp);
        lines.push_back(outcome.file + ": " + outcome.reason);
    }
    return lines;
}

TEST(MakeUp, EachMissedTaskStartsOnceInTableOrder) {
    const Lines monday10 = {"C:\\a.exe|10:00:00|2|"};
    const Lines daily10 = {"C:\\a.exe|10:00:00|1234567|"};
    const MissCase cases[] = {
        {"closed over one due minute", monday10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Closed, {2026, 12, 14, 11, 0, 0},
         true, true, {"14.12.2026 11:00:00 C:\\a.exe nachgeholt"}, {}},
        {"asleep over one due minute", monday10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Suspended,
         {2026, 12, 14, 11, 0, 0}, true, true, {"14.12.2026 11:00:00 C:\\a.exe nachgeholt"}, {}},
        {"asleep, the clock set before the resume is told", monday10, {2026, 12, 14, 9, 0, 0}, 60,
         Gap::SuspendedTimeSetFirst, {2026, 12, 14, 11, 0, 0}, true, true,
         {"14.12.2026 11:00:00 C:\\a.exe nachgeholt"}, {}},
        {"closed over several minutes of one task", daily10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Closed,
         {2026, 12, 17, 12, 0, 0}, true, true, {"17.12.2026 12:00:00 C:\\a.exe nachgeholt"}, {}},
        {"asleep over several minutes of one task", daily10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Suspended,
         {2026, 12, 17, 12, 0, 0}, true, true, {"17.12.2026 12:00:00 C:\\a.exe nachgeholt"}, {}},
        {"asleep over two days: table order, a task not yet due waits", {"C:\\di.exe|08:00:00|3|", "C:\\mo.exe|10:00:00|2|", "C:\\mi.exe|09:00:00|4|"},
         {2026, 12, 14, 9, 0, 0}, 60, Gap::Suspended, {2026, 12, 16, 8, 30, 0}, true, true,
         {"16.12.2026 08:30:00 C:\\di.exe nachgeholt", "16.12.2026 08:30:00 C:\\mo.exe nachgeholt"}, {}},
        {"asleep over many minutes of a rule: made up once", {"C:\\r.exe|09:00:00|DRRULE:FREQ=MINUTELY;INTERVAL=15;DTSTART=20261201|"},
         {2026, 12, 14, 9, 1, 0}, 60, Gap::Suspended, {2026, 12, 14, 11, 7, 0}, true, true,
         {"14.12.2026 11:07:00 C:\\r.exe nachgeholt"}, {}},
        {"closed over many minutes of a rule: made up once", {"C:\\r.exe|09:00:00|DRRULE:FREQ=HOURLY;DTSTART=20261201|"},
         {2026, 12, 14, 9, 1, 0}, 60, Gap::Closed, {2026, 12, 15, 11, 7, 0}, true, true,
         {"15.12.2026 11:07:00 C:\\r.exe nachgeholt"}, {}},
        {"killed right after a start, started again in the same minute", monday10, {2026, 12, 14, 9, 59, 50}, 15,
         Gap::Killed, {2026, 12, 14, 10, 0, 30}, true, true, {}, {}},
        {"killed right after a start, started again later", monday10, {2026, 12, 14, 9, 59, 50}, 15, Gap::Killed,
         {2026, 12, 14, 10, 30, 0}, true, true, {}, {}},
        {"killed before the minute: made up", monday10, {2026, 12, 14, 9, 59, 0}, 30, Gap::Killed,
         {2026, 12, 14, 10, 30, 0}, true, true, {"14.12.2026 10:30:00 C:\\a.exe nachgeholt"}, {}},
        {"the program's own logoff.exe and restart.exe are not made up",
         {"C:\\Planer\\logoff.exe|10:00:00|2|", "C:\\Andere\\restart.exe|10:00:00|2|",
          "c:\\planer\\RESTART.EXE|10:00:00|2|"},
         {2026, 12, 14, 9, 0, 0}, 60, Gap::Suspended, {2026, 12, 14, 11, 0, 0}, true, true,
         {"14.12.2026 11:00:00 C:\\Andere\\restart.exe nachgeholt"},
         {"C:\\Planer\\logoff.exe: verpasst am 14.12.2026 10:00, beendet die Sitzung",
          "c:\\planer\\RESTART.EXE: verpasst am 14.12.2026 10:00, beendet die Sitzung"}},
        {"older than seven days: recorded, not started",
         {"C:\\datum.exe|10:00:00|D01.12.2026|", "C:\\montag.exe|10:00:00|2|"}, {2026, 11, 30, 11, 0, 0}, 60,
         Gap::Closed, {2026, 12, 14, 9, 0, 0}, true, true, {"14.12.2026 09:00:00 C:\\montag.exe nachgeholt"},
         {"C:\\datum.exe: verpasst am 01.12.2026 10:00, älter als 7 Tage"}},
        {"option off", monday10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Closed, {2026, 12, 14, 11, 0, 0}, false, true,
         {}, {}},
        {"option off, asleep", monday10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Suspended, {2026, 12, 14, 11, 0, 0},
         false, true, {}, {}},
        {"scheduling off after the gap", monday10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Closed,
         {2026, 12, 14, 11, 0, 0}, true, false, {}, {}},
        {"scheduling off while asleep", monday10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Suspended,
         {2026, 12, 14, 11, 0, 0}, true, false, {}, {}},
        {"the clock set forward by hand", monday10, {2026, 12, 14, 9, 0, 0}, 60, Gap::ClockSet,
         {2026, 12, 14, 11, 0, 0}, true, true, {}, {}},
        {"due in the current minute: starts as usual, once", daily10, {2026, 12, 14, 9, 0, 0}, 60, Gap::Closed,
         {2026, 12, 16, 10, 0, 30}, true, true, {"16.12.2026 10:00:30 C:\\a.exe"}, {}},
    };
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto rig = std::make_unique<SleepRig>();
        rig->clock.fixedOffsetMinutes = 60;
        setClock(*rig, c.first);
        rig->startWith(c.tasks, c.option);
        rig->sleep.sleep();
        rig->run(c.firstRun);
        const std::size_t before = rig->shell.launches.size();
        if (c.gap == Gap::ClockSet) {
            setClock(*rig, c.after);
            rig->sleep.clockChanged();
            rig->makeUp.watchFromNow();
        }
        switch (c.gap) {
        case Gap::Closed:
        case Gap::Killed:
        case Gap::ClockSet: {
            if (c.gap == Gap::Closed) rig->makeUp.watchFromNow();  // as the window does when it closes
            auto again = std::make_unique<SleepRig>();
            again->files = rig->files;
            again->clock.fixedOffsetMinutes = 60;
            setClock(*again, c.after);
            again->startWith(c.tasks, c.option, c.activeAfter);
            rig = std::move(again);
            break;
        }
        case Gap::Suspended:
        case Gap::SuspendedTimeSetFirst:
            if (!c.activeAfter) rig->scheduler.setActive(false);
            rig->makeUp.suspending();
            setClock(*rig, c.after);
            if (c.gap == Gap::SuspendedTimeSetFirst) {
                rig->sleep.clockChanged();
                rig->makeUp.watchFromNow();
            }
            rig->makeUp.resumed();
            rig->sleep.resumed();
            break;
        }
        const std::size_t kept = c.gap == Gap::Suspended || c.gap == Gap::SuspendedTimeSetFirst ? before : 0;
        rig->run(5);
        const Lines all = rig->launchTimes();
        EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(kept), all.end()), c.launches);
        EXPECT_EQ(missedLines(*rig), c.missed);
        if (!c.option) EXPECT_EQ(rig->files.files.count(fakes::kRecordPath), 0u) << "nothing beside the list";
    }
}

// Made up in the last moment of a task's minute, whose first check comes after the
// minute has ended: the make-up starts it, once, as due now.
TEST(MakeUp, DueInTheMinuteOfTheMakeUpStartsOnceWhenTheFirstCheckComesLater) {
    for (const bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake");
        SleepRig first;
        first.clock.fixedOffsetMinutes = 60;
        first.clock.set(2026, 12, 14, 9, 0, 0);
        first.startWith({"C:\\a.exe|10:00:00|2|"}, true);
        first.run(30);
        first.makeUp.watchFromNow();  // closed
        SleepRig rig;
        rig.files = first.files;
        rig.clock.fixedOffsetMinutes = 60;
        rig.clock.set(2026, 12, 14, 10, 0, 59);
        rig.startWith({"C:\\a.exe|10:00:00|2|"}, true);
        ++rig.clock.utc;  // the first check at 10:01:00
        if (asleep) rig.sleep.sleep();
        rig.run(120);
        EXPECT_EQ(rig.launchTimes(), Lines{"14.12.2026 10:00:59 C:\\a.exe"});
        EXPECT_TRUE(rig.missed.empty());
    }
}

// Planerstand.txt held open by another program (a backup) at start-up: the
// failure is reported, and until the record is read nothing starts that it may
// hold; once read, what fell due meanwhile is made up once and the time the
// program was not running is not lost.
TEST(MakeUp, ARecordUnreadableAtStartUpIsReadLaterAndNothingStartsTwice) {
    const Lines tasks = {"C:\\a.exe|10:00:00|1234567|", "C:\\c.exe|10:05:00|1234567|", "C:\\d.exe|10:11:00|1234567|"};
    SleepRig first;
    first.clock.fixedOffsetMinutes = 60;
    first.clock.set(2026, 12, 14, 9, 59, 50);
    first.startWith(tasks, true);
    first.run(15);  // a started at 10:00:00, then the program is killed
    ASSERT_EQ(first.launchTimes(), Lines{"14.12.2026 10:00:00 C:\\a.exe"});
    for (const bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake");
        SleepRig rig;
        rig.files = first.files;
        rig.files.lockedPath = fakes::kRecordPath;
        rig.clock.fixedOffsetMinutes = 60;
        rig.clock.set(2026, 12, 14, 10, 0, 30);
        EXPECT_ANY_THROW(rig.startWith(tasks, true));
        if (asleep) rig.sleep.sleep();
        rig.run(12 * 60);  // to 10:12:30, the record still held
        EXPECT_EQ(rig.launchTimes(), Lines{});
        rig.files.lockedPath.clear();
        rig.makeUp.startUp();  // the retry
        rig.run(60);
        EXPECT_EQ(rig.launchTimes(), (Lines{"14.12.2026 10:12:30 C:\\c.exe nachgeholt",
                                            "14.12.2026 10:12:30 C:\\d.exe nachgeholt"}));
    }
}

// The program's own session programs are known by the file a task names, not
// by its text: another case, "/", "." and ".." segments and an 8.3 name name it too.
TEST(MakeUp, TheProgramsOwnSessionProgramsAreKnownByTheFileTheyName) {
    const struct Row {
        const char* path;
        bool endsSession;
    } rows[] = {
        {"C:\\Planer\\logoff.exe", true},
        {"C:/Planer/logoff.exe", true},
        {"c:\\PLANER\\Restart.EXE", true},
        {"C:\\Planer\\poweroff.exe", true},
        {"C:\\Planer\\Alt\\..\\restart.exe", true},
        {"C:\\Planer\\.\\poweroff.exe", true},
        {"C:\\PLANER~1\\logoff.exe", true},
        {"C:\\Planer\\Alt\\logoff.exe", false},
        {"C:\\Andere\\restart.exe", false},
        {"C:\\Planer\\logoff.exe.lnk", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        SleepRig rig;
        rig.paths.longNames["PLANER~1"] = "Planer";
        rig.startAsleep({2026, 12, 14, 9, 0, 0}, {std::string(row.path) + "|10:00:00|2|"}, true);
        rig.run(30);
        rig.suspend(2 * 3600);
        rig.run(5);
        EXPECT_EQ(rig.shell.launches.size(), row.endsSession ? 0u : 1u);
        EXPECT_EQ(rig.missed.size(), row.endsSession ? 1u : 0u);
    }
}

// A miss that is only recorded is the selected task's last result at once, as it
// reads after a restart from the history.
TEST(MakeUp, AMissShowsInTheStatusLineAtOnce) {
    SleepRig rig;
    fakes::MemoryHistory historyFile;
    tasks::LaunchHistory history{historyFile, [](const std::string&) {}};
    tasks::LastResults last;
    int changes = 0;
    tasks::StartResults results{history, last, [&] { ++changes; }};
    rig.startAsleep({2026, 12, 14, 9, 0, 0}, {"C:\\Planer\\logoff.exe|10:00:00|2|"}, true);
    rig.run(30);
    rig.suspend(2 * 3600);
    ASSERT_EQ(rig.missed.size(), 1u);
    for (const tasks::LaunchOutcome& outcome : rig.missed) results.record(outcome);
    EXPECT_EQ(changes, 1);
    rig.scheduler.select(0);
    const long long now = rig.clock.utc;
    tasks::LastResults afterRestart;
    afterRestart.readBack(historyFile.lines);
    const std::string line = tasks::describeStarts(rig.scheduler, last, rig.clock, now).line;
    EXPECT_EQ(line, tasks::describeStarts(rig.scheduler, afterRestart, rig.clock, now).line);
    EXPECT_NE(line.find("nicht gestartet: verpasst am 14.12.2026 10:00, beendet die Sitzung"), std::string::npos)
        << line;
}

// The record is written before the shell gets the start it holds, so a kill right
// after the start cannot make it up again.
TEST(MakeUp, TheRecordHoldsAStartBeforeTheShellGetsIt) {
    SleepRig rig;
    rig.startAsleep({2026, 12, 14, 9, 59, 50}, {"C:\\a.exe|10:00:00|2|", "C:\\b.exe|10:00:00|2|"}, true);
    std::vector<std::size_t> heldAtOpen;
    rig.shell.onOpen = [&] {
        const auto record = tasks::parseRunRecord(rig.files.files.at(fakes::kRecordPath));
        ASSERT_TRUE(record);
        heldAtOpen.push_back(record->started.size());
    };
    rig.run(20);
    EXPECT_EQ(heldAtOpen, (std::vector<std::size_t>{2, 2}));
}

// Killed between the record's write and the history line of a start (at the
// shell call, or before the shell's answer came back): the start may not have
// happened, and it is never made again. The next start-up gives each such start
// that has no line in the history the line that says so; a start whose line
// reached the history, or whose outcome came back before the record was written
// again, gets none.
TEST(MakeUp, AStartEndedBeforeItsHistoryLineGetsOneAtTheNextStartUp) {
    const Lines tasks = {"C:\\a.exe|10:00:00|2|/x", "C:\\b.exe|10:00:00|2|", "C:\\c.exe|10:01:00|2|"};
    const std::string unsure = "der Planer wurde beim Start beendet, vielleicht ist sie nicht gestartet";
    const struct {
        const char* name;
        std::size_t killedAtOpen;  // the shell call the program is killed at (0-based)
        Lines missed;
        Lines madeUp;
    } cases[] = {
        {"killed at the first shell call", 0,
         {"14.12.2026 10:00:00 C:\\a.exe /x: " + unsure, "14.12.2026 10:00:00 C:\\b.exe : " + unsure},
         {"14.12.2026 10:05:00 C:\\c.exe nachgeholt"}},
        {"killed at the second, the first line written", 1, {"14.12.2026 10:00:00 C:\\b.exe : " + unsure},
         {"14.12.2026 10:05:00 C:\\c.exe nachgeholt"}},
        {"killed at the next minute's start, the earlier outcomes back", 2,
         {"14.12.2026 10:01:00 C:\\c.exe : " + unsure}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SleepRig first;
        std::optional<fakes::FakeFiles> killed;
        first.shell.onOpen = [&] {
            if (first.shell.launches.size() == c.killedAtOpen && !killed) killed = first.files;
        };
        first.startAsleep({2026, 12, 14, 9, 59, 50}, tasks, true);
        first.run(80);
        ASSERT_TRUE(killed);

        SleepRig rig;
        rig.files = *killed;
        rig.clock.fixedOffsetMinutes = 60;
        rig.clock.set(2026, 12, 14, 10, 5, 0);
        rig.startWith(tasks, true);
        rig.run(5);
        Lines missed;
        for (const tasks::LaunchOutcome& outcome : rig.missed) {
            EXPECT_FALSE(outcome.started);
            missed.push_back(outcome.requested.date + " " + outcome.requested.time + " " + outcome.file + " " +
                             outcome.parameters + ": " + outcome.reason);
        }
        EXPECT_EQ(missed, c.missed);
        EXPECT_EQ(rig.launchTimes(), c.madeUp) << "none starts again";

        SleepRig again;
        again.files = rig.files;
        again.clock.fixedOffsetMinutes = 60;
        again.clock.set(2026, 12, 14, 10, 6, 0);
        again.startWith(tasks, true);
        EXPECT_TRUE(again.missed.empty()) << "told once";
    }
}

// With nothing due the record is written when the program starts, not again:
// an idle day costs no write. A minute with starts costs one, whatever their number.
TEST(MakeUp, AnIdleDayWritesNothing) {
    SleepRig rig;
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.set(2026, 12, 14, 0, 0, 0);
    Lines tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back("C:\\t" + std::to_string(i) + ".exe|12:00:00|3|");
    rig.startWith(tasks, true);
    rig.sleep.sleep();
    rig.run(86400);  // Monday: nothing due
    EXPECT_EQ(rig.files.writes[fakes::kRecordPath], 1);
    rig.run(13 * 3600);  // Tuesday 12:00: fifty starts
    EXPECT_EQ(rig.shell.launches.size(), 50u);
    EXPECT_EQ(rig.files.writes[fakes::kRecordPath], 2);
}

TEST(MakeUp, SwitchedOnWhileRunningItWatchesFromThen) {
    SleepRig rig;
    rig.startAsleep({2026, 12, 14, 9, 0, 0}, {"C:\\a.exe|10:00:00|2|"}, false);
    rig.run(30);
    rig.suspend(7200);  // 10:00 missed, the option still off
    rig.makeUp.setEnabled(true);
    rig.suspend(3600);
    rig.run(5);
    EXPECT_TRUE(rig.shell.launches.empty());
}

// A record that cannot be written is told once a run; the planner's starts go
// on, but nothing is made up: it would be made up again at every start.
TEST(MakeUp, ARecordThatCannotBeWrittenIsToldOnceAndStartsGoOn) {
    SleepRig rig;
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.set(2026, 12, 14, 9, 59, 0);
    rig.files.failWritesTo = fakes::kRecordPath;
    rig.startWith({"C:\\a.exe|10:00:00|1234567|", "C:\\b.exe|10:01:00|1234567|"}, true);
    rig.sleep.sleep();
    rig.run(180);
    EXPECT_EQ(rig.shell.launches.size(), 2u);
    rig.suspend(3 * 86400);  // both missed
    rig.run(5);
    EXPECT_EQ(rig.shell.launches.size(), 2u);
    EXPECT_EQ(missedLines(rig), (Lines{"C:\\a.exe: verpasst am 15.12.2026 10:00, der Planerstand kann nicht gespeichert werden",
                                       "C:\\b.exe: verpasst am 15.12.2026 10:01, der Planerstand kann nicht gespeichert werden"}));
    EXPECT_EQ(rig.reports, Lines{"Zugriff verweigert"});
}

TEST(MakeUp, RecordLinesReadBackAndAnythingElseIsNoRecord) {
    const tasks::RunRecord record{1797238800, {{"C:\\a b.exe|10:00:00|2|/x 1", 0, 29430840}, {"C:\\a.exe|1|2|", 3, -5}}};
    const Lines lines = tasks::runRecordLines(record);
    EXPECT_EQ(lines, (Lines{"1797238800", "29430840 0 C:\\a b.exe|10:00:00|2|/x 1", "-5 3 C:\\a.exe|1|2|"}));
    const auto back = tasks::parseRunRecord(lines);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->watchedUntilUtc, record.watchedUntilUtc);
    ASSERT_EQ(back->started.size(), 2u);
    EXPECT_EQ(back->started[0].line, record.started[0].line);
    EXPECT_EQ(back->started[1].place, 3u);
    EXPECT_EQ(back->started[1].minute, -5);
    // A start whose outcome had not reached the history: the history line that says it may not have
    // started, in the form of a start line (an older reader takes it for a task no list has).
    tasks::LaunchOutcome unsure{{}, "C:\\a.exe", "/x | y", false, "vielleicht", tasks::StartKind::MadeUp};
    unsure.requested.date = "14.12.2026";
    unsure.requested.time = "10:00:00";
    const tasks::RunRecord withUnsure{1797238800, {}, {unsure}};
    const Lines unsureLines = tasks::runRecordLines(withUnsure);
    EXPECT_EQ(unsureLines, (Lines{"1797238800",
                                  "0 0 |14.12.2026 10:00:00 | nachgeholt | nicht gestartet: vielleicht | C:\\a.exe | /x | y"}));
    const auto unsureBack = tasks::parseRunRecord(unsureLines);
    ASSERT_TRUE(unsureBack);
    EXPECT_TRUE(unsureBack->started.empty());
    ASSERT_EQ(unsureBack->unconfirmed.size(), 1u);
    EXPECT_EQ(tasks::historyEntryOf(unsureBack->unconfirmed[0]), tasks::historyEntryOf(unsure));
    // A start that stands for minutes before it (a make-up, a jump): their first follows it.
    const tasks::RunRecord spanning{1797238800, {{"C:\\r.exe|1|2|", 1, 29430840, 25}}};
    const Lines spanLines = tasks::runRecordLines(spanning);
    EXPECT_EQ(spanLines, (Lines{"1797238800", "29430840 1 C:\\r.exe|1|2|", "29430815 1 ||C:\\r.exe|1|2|"}));
    const auto spanBack = tasks::parseRunRecord(spanLines);
    ASSERT_TRUE(spanBack);
    ASSERT_EQ(spanBack->started.size(), 1u);
    EXPECT_EQ(spanBack->started[0].minutesBefore, 25);
    for (const Lines& bad : {Lines{}, Lines{""}, Lines{"12x"}, Lines{"12", "5"}, Lines{"12", "5 x line"},
                             Lines{"12", "5 -1 line"}, Lines{"12", "5 1"}, Lines{"12", "0 0 |no history line"},
                             Lines{"12", "3 0 ||a|1|2|"}, Lines{"12", "5 0 a|1|2|", "3 0 ||b|1|2|"},
                             Lines{"12", "5 0 a|1|2|", "3 1 ||a|1|2|"}, Lines{"12", "5 0 a|1|2|", "6 0 ||a|1|2|"}})
        EXPECT_FALSE(tasks::parseRunRecord(bad)) << ::testing::PrintToString(bad);
}

// A damaged record counts as missing: a place beyond the task table (the values
// that wrap a 32-bit or a 64-bit size, or overflow the number) and a moment
// outside the years 1601 to 30827 that the system's clock can show.
TEST(MakeUp, ADamagedRecordCountsAsMissing) {
    const long long first1601 = tasks::daysFromCivil(1601, 1, 1) * 86400;
    const long long last30827 = tasks::daysFromCivil(30828, 1, 1) * 86400 - 1;
    struct Row {
        Lines lines;
        bool read;
    } rows[] = {
        {{"12", "5 255 C:\\a.exe|1|2|"}, true},
        {{"12", "5 256 C:\\a.exe|1|2|"}, false},
        {{"12", "5 4294967295 C:\\a.exe|1|2|"}, false},
        {{"12", "5 4294967296 C:\\a.exe|1|2|"}, false},
        {{"12", "5 9223372036854775807 C:\\a.exe|1|2|"}, false},
        {{"12", "5 18446744073709551615 C:\\a.exe|1|2|"}, false},
        {{"12", "5 18446744073709551616 C:\\a.exe|1|2|"}, false},
        {{std::to_string(first1601)}, true},
        {{std::to_string(first1601 - 1)}, false},
        {{std::to_string(last30827)}, true},
        {{std::to_string(last30827 + 1)}, false},
        {{"-9223372036854775808"}, false},
        {{"12", std::to_string(first1601 / 60) + " 0 C:\\a.exe|1|2|"}, true},
        {{"12", std::to_string(first1601 / 60 - 1) + " 0 C:\\a.exe|1|2|"}, false},
        {{"12", std::to_string(last30827 / 60) + " 0 C:\\a.exe|1|2|"}, true},
        {{"12", std::to_string(last30827 / 60 + 1) + " 0 C:\\a.exe|1|2|"}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(tasks::parseRunRecord(row.lines).has_value(), row.read) << ::testing::PrintToString(row.lines);
}

// Started with such a record, the make-up takes it for missing: it writes a new
// one and starts up without an exception.
TEST(MakeUp, StartsUpOverADamagedRecord) {
    for (const char* place : {"9223372036854775807", "256"}) {
        SCOPED_TRACE(place);
        SleepRig rig;
        rig.clock.fixedOffsetMinutes = 60;
        rig.clock.set(2026, 12, 14, 9, 0, 0);
        rig.files.files[fakes::kRecordPath] = {"1797238800", std::string("29430840 ") + place + " C:\\a.exe|10:00:00|2|"};
        EXPECT_NO_THROW(rig.startWith({"C:\\a.exe|10:00:00|2|"}, true));
        EXPECT_TRUE(tasks::parseRunRecord(rig.files.files.at(fakes::kRecordPath)));
        EXPECT_EQ(rig.files.files.at(fakes::kRecordPath).size(), 1u);
    }
}

}  // namespace
