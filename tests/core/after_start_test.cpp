// What happens after a start: the end of a started process and an open that does
// not come back, as history lines read back; the status line while a task runs
// and after it ended; the option that holds back a second copy of a running task;
// the notice about an error code; and the timer that wakes the computer for a task.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/history/failure_notices.h"
#include "tasks/history/history_line.h"
#include "tasks/history/last_results.h"
#include "tasks/planning/running_starts.h"
#include "tasks/history/start_status.h"
#include "tasks/planning/system_wake.h"

namespace {

using tasks::LaunchOutcome;
using tasks::OutcomeEvent;
using tasks::StartKind;

// The moment each helper outcome carries unless another is given; the history lines below begin
// with its "16.12.2026 08:00:00".
const tasks::Moment kEight{"16.12.2026", "08:00:00", '4'};

// A launch the shell reported as started, always for C:\Tools\backup.exe; watch is the process to
// follow, 0 for a start without a process, and 7, 8 and 9 tell processes apart here.
LaunchOutcome started(const std::string& parameters, unsigned long long watch, tasks::Moment when = kEight,
                      StartKind kind = StartKind::Scheduled) {
    LaunchOutcome outcome{when, "C:\\Tools\\backup.exe", parameters, true, {}, kind};
    outcome.watch = watch;
    return outcome;
}

// The end of that start: same moment and kind, made an End event with exit code and run time.
// Example: ended("/q", 7, 0, 192) reads "Code 0 nach 0:03:12", since 192 s are 3 min 12 s.
LaunchOutcome ended(const std::string& parameters, unsigned long long watch, unsigned long code, long long seconds,
                    StartKind kind = StartKind::Scheduled) {
    LaunchOutcome outcome = started(parameters, watch, kEight, kind);
    outcome.event = OutcomeEvent::End;
    outcome.exitCode = code;
    outcome.runSeconds = seconds;
    return outcome;
}

// Each outcome must give exactly its line, and parsing that line must give back the entry
// historyEntryOf builds, so writing and reading the history stay in step.
TEST(AfterStart, EndAndNoAnswerLinesAreWrittenAndReadBack) {
    LaunchOutcome noAnswer = started("/q", 0);
    noAnswer.event = OutcomeEvent::NoAnswer;
    struct Case {
        LaunchOutcome outcome;
        const char* line;
    };
    // A start by hand adds a "von Hand" field after the moment; empty parameters leave the last
    // field empty after the final separator.
    const Case cases[] = {
        {ended("/q", 7, 0, 192), "16.12.2026 08:00:00 | beendet | Code 0 nach 0:03:12 | C:\\Tools\\backup.exe | /q"},
        {ended("", 7, 3, 2), "16.12.2026 08:00:00 | beendet | Code 3 nach 0:00:02 | C:\\Tools\\backup.exe | "},
        // The code as the system gives it (a crash is a large unsigned number); hours go on past 24.
        {ended("/q", 7, 3221225477UL, 100 * 3600 + 59 * 60 + 9),
         "16.12.2026 08:00:00 | beendet | Code 3221225477 nach 100:59:09 | C:\\Tools\\backup.exe | /q"},
        {ended("/q", 7, 1, 59, StartKind::ByHand),
         "16.12.2026 08:00:00 | von Hand | beendet | Code 1 nach 0:00:59 | C:\\Tools\\backup.exe | /q"},
        {noAnswer,
         "16.12.2026 08:00:00 | keine Antwort | die Shell hat nach 30 Sekunden nicht geantwortet | "
         "C:\\Tools\\backup.exe | /q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(tasks::historyLine(c.outcome), c.line);
        const std::optional<tasks::HistoryEntry> read = tasks::parseHistoryLine(c.line);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, tasks::historyEntryOf(c.outcome));
    }
}

// Each line breaks one rule of the end form: a code that is no number, minutes of one digit,
// minutes of 60, a 20-digit code beyond even 64 bits, and "gestartet" where the code belongs.
TEST(AfterStart, AnEndLineThatIsNotOfItsFormIsNoHistoryLine) {
    for (const char* line : {"16.12.2026 08:00:00 | beendet | Code x nach 0:00:02 | C:\\a.exe | ",
                             "16.12.2026 08:00:00 | beendet | Code 3 nach 0:0:02 | C:\\a.exe | ",
                             "16.12.2026 08:00:00 | beendet | Code 3 nach 0:60:02 | C:\\a.exe | ",
                             "16.12.2026 08:00:00 | beendet | Code 99999999999999999999 nach 0:00:02 | C:\\a.exe | ",
                             "16.12.2026 08:00:00 | beendet | gestartet | C:\\a.exe | "}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(tasks::parseHistoryLine(line).has_value());
    }
}

// Hours are unpadded and unbounded, minutes and seconds two digits: 36061 s are 10 h plus 61 s, so
// "10:01:01"; a negative run time shows as zero.
TEST(AfterStart, DurationTexts) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0:00:00"}, {2, "0:00:02"}, {192, "0:03:12"}, {3600, "1:00:00"}, {36000 + 61, "10:01:01"}, {-5, "0:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(tasks::durationText(c.first), c.second);
}

// The last result of a task: the end of its last start replaces the start; a
// line about an open that has not come back changes nothing.
TEST(AfterStart, LastResultTexts) {
    LaunchOutcome noAnswer = started("/q", 0);
    noAnswer.event = OutcomeEvent::NoAnswer;
    struct Case {
        const char* name;
        std::vector<LaunchOutcome> history;
        const char* text;
    };
    // The last-result text drops the seconds ("08:00") that history lines keep; in the no-answer
    // case the end comes first and the later no-answer line leaves its text in place.
    const Case cases[] = {
        {"started", {started("/q", 7)}, "zuletzt 16.12.2026 08:00 gestartet"},
        {"ended", {started("/q", 7), ended("/q", 7, 0, 192)},
         "zuletzt 16.12.2026 08:00 gestartet, beendet mit Code 0 nach 0:03:12"},
        {"ended with an error code", {started("/q", 7), ended("/q", 7, 2, 3600)},
         "zuletzt 16.12.2026 08:00 gestartet, beendet mit Code 2 nach 1:00:00"},
        {"no answer leaves the last result", {ended("/q", 7, 0, 192), noAnswer},
         "zuletzt 16.12.2026 08:00 gestartet, beendet mit Code 0 nach 0:03:12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tasks::LastResults results;
        std::vector<std::string> lines;
        for (const LaunchOutcome& o : c.history) {
            results.record(o);
            lines.push_back(tasks::historyLine(o));
        }
        EXPECT_EQ(tasks::lastResultText(results.find("C:\\Tools\\backup.exe", "/q")), c.text);
        // The same after a restart, from the history.
        tasks::LastResults readBack;
        // Reading back the lines historyLine wrote must rebuild the same results as recording the
        // outcomes directly.
        readBack.readBack(lines);
        EXPECT_EQ(tasks::lastResultText(readBack.find("C:\\Tools\\backup.exe", "/q")), c.text);
    }
}

// A scheduler whose starts go through the option's gate to a recording shell.
struct GateRig {
    fakes::FakeClock clock;
    fakes::FakeShell shell;
    tasks::RunningStarts running;
    std::vector<LaunchOutcome> refused;
    // Members start in declaration order, so running and refused exist before the gate built with
    // them, and the gate before the scheduler built on it; each held-back start lands in refused.
    tasks::SingleCopyStarts gate{shell, clock, running, [this](const LaunchOutcome& o) { refused.push_back(o); }};
    fakes::FakeTimer planer, aktivierer;
    fakes::FakeFiles files;
    fakes::FakeView view;
    // The scheduler gets the gate instead of the shell, so each of its starts passes
    // SingleCopyStarts before it reaches the fake shell.
    tasks::TaskScheduler scheduler{{clock, gate, planer, aktivierer, files, view}, {"C:\\l.txt", "C:\\l.bak"}};
    tasks::Retries retries{planer};

    GateRig() {
        clock.germanZone = true;
        view.planer = &planer;
    }
    void run(long long seconds) {
        // One pass per simulated second: each fake timer ticks only while it runs, then the clock
        // moves on by one second.
        for (long long i = 0; i < seconds; ++i) {
            if (planer.running()) scheduler.planerTick();
            if (aktivierer.running()) scheduler.aktiviererTick();
            ++clock.utc;
        }
    }
    // The shell's answer for the last start it got: started, with a process or without.
    void comeBack(unsigned long long watch) {
        // Rebuilds the shell's reply from its last launch: the "when" text is split at the first
        // space into date and time, and running.finished marks that start as answered; watch 0
        // gives a start without a process.
        const fakes::Launch& last = shell.launches.back();
        LaunchOutcome outcome{{}, last.file, last.parameters, true, {}, last.kind};
        const std::size_t space = last.when.find(' ');
        outcome.requested.date = last.when.substr(0, space);
        outcome.requested.time = last.when.substr(space + 1);
        outcome.watch = watch;
        running.finished(outcome);
    }
};

// A daily task at 08:00 whose start of Wednesday runs on into Thursday's minute,
// and two lines of one task due in the same minute.
TEST(AfterStart, ADueStartOfARunningTaskWithTheOptionOnAndOff) {
    enum class Before { InShell, Running, RunningNoProcess, Ended };
    struct Case {
        const char* name;
        bool option;
        Before before;
        std::size_t starts;    // the shell's starts after Thursday's minute
        const char* reason;  // of the start held back, or nullptr
    };
    const Case cases[] = {
        {"option off: a second copy starts", false, Before::Running, 2, nullptr},
        {"option on: held back while running", true, Before::Running, 1, "l\u00e4uft noch seit 16.12.2026 08:00"},
        {"option on: a start still in the shell counts", true, Before::InShell, 1,
         "l\u00e4uft noch seit 16.12.2026 08:00"},
        {"option on: a start without a process does not run", true, Before::RunningNoProcess, 2, nullptr},
        {"option on: the process has ended", true, Before::Ended, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateRig rig;
        rig.gate.setEnabled(c.option);
        rig.files.files["C:\\l.txt"] = {"C:\\Tools\\backup.exe|08:00:00|1234567|/q"};
        rig.scheduler.loadDefaultAtStartup(rig.retries);
        rig.scheduler.armAll();
        rig.clock.set(2026, 12, 16, 7, 59, 59);
        rig.run(70);  // started, and armed again
        ASSERT_EQ(rig.shell.launches.size(), 1u);
        // InShell sends no reply, so the start stays handed but unanswered; RunningNoProcess
        // answers with watch 0, the others with process 7, which Ended then closes with an end
        // line.
        if (c.before != Before::InShell) rig.comeBack(c.before == Before::RunningNoProcess ? 0 : 7);
        if (c.before == Before::Ended) rig.running.finished(ended("/q", 7, 0, 60));
        rig.clock.set(2026, 12, 17, 7, 59, 59);
        // Two seconds from Thursday 07:59:59 reach 08:00:00, the due minute, where the gate
        // decides on the second copy.
        rig.run(2);
        EXPECT_EQ(rig.shell.launches.size(), c.starts);
        if (!c.reason) {
            EXPECT_TRUE(rig.refused.empty());
            continue;
        }
        ASSERT_EQ(rig.refused.size(), 1u);
        // The held-back start is logged with Thursday's moment; its reason carries the date
        // because the running copy began the day before.
        EXPECT_EQ(tasks::historyLine(rig.refused[0]),
                  std::string("17.12.2026 08:00:00 | nicht gestartet: ") + c.reason + " | C:\\Tools\\backup.exe | /q");
    }
}

TEST(AfterStart, TwoLinesOfOneTaskInOneMinuteAndAStartByHand) {
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option ? "option on" : "option off");
        GateRig rig;
        rig.gate.setEnabled(option);
        // Two identical lines due at 08:00: the first start is still in the shell, so with the
        // option on the second is held back, and its reason has no date since both fall on one
        // day.
        rig.files.files["C:\\l.txt"] = {"C:\\Tools\\backup.exe|08:00:00|4|/q", "C:\\Tools\\backup.exe|08:00:00|4|/q"};
        rig.scheduler.loadDefaultAtStartup(rig.retries);
        rig.scheduler.armAll();
        rig.clock.set(2026, 12, 16, 7, 59, 59);
        rig.run(2);
        EXPECT_EQ(rig.shell.launches.size(), option ? 1u : 2u);
        ASSERT_EQ(rig.refused.size(), option ? 1u : 0u);
        if (option) EXPECT_EQ(rig.refused[0].reason, "l\u00e4uft noch seit 08:00");
        // "Jetzt starten" passes: the window has asked.
        rig.scheduler.select(0);
        rig.scheduler.startSelectedNow();
        EXPECT_EQ(rig.shell.launches.back().kind, StartKind::ByHand);
        // The start by hand adds one launch in both settings: 1 to 2 with the option on, 2 to 3
        // with it off.
        EXPECT_EQ(rig.shell.launches.size(), option ? 2u : 3u);
    }
}

TEST(AfterStart, StatusLineWhileATaskRunsAndAfterItEnded) {
    fakes::Rig rig;
    rig.clock.germanZone = true;
    rig.startWith({"C:\\Tools\\backup.exe|08:00:00|4|/q"});
    rig.scheduler.select(0);
    rig.clock.set(2026, 12, 16, 8, 1, 0);
    tasks::LastResults results;
    tasks::RunningStarts running;
    tasks::StartRequest request{"C:\\Tools\\backup.exe", "/q", "C:\\Tools", kEight};
    // The request is handed and then answered with process 7, so the task counts as running from
    // 08:00.
    running.handed(request);
    const LaunchOutcome start = started("/q", 7);
    running.finished(start);
    results.record(start);
    // describeStarts builds the status line from the scheduler's next start, the last results and
    // the running starts; at 08:01 on the start's own day it shows only the time.
    const auto line = [&] { return tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc, &running).line; };
    EXPECT_EQ(line(), "N\u00e4chster Start: Mi 23.12.2026 08:00, l\u00e4uft seit 08:00");
    // Still running the next day: the date comes with it.
    rig.clock.set(2026, 12, 17, 7, 0, 0);
    EXPECT_EQ(line(), "N\u00e4chster Start: Mi 23.12.2026 08:00, l\u00e4uft seit 16.12.2026 08:00");
    const LaunchOutcome end = ended("/q", 7, 0, 192);
    running.finished(end);
    results.record(end);
    // The end with the same process 7 removes the start, and the line falls back to the last
    // result.
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(line(), "N\u00e4chster Start: Mi 23.12.2026 08:00, zuletzt 16.12.2026 08:00 gestartet, beendet mit Code 0 "
                      "nach 0:03:12");
}

TEST(AfterStart, AnErrorCodeIsShownLikeAFailedStartAndGrouped) {
    // Only an end with a nonzero code needs a notice; a zero code or a plain start does not.
    EXPECT_FALSE(tasks::needsNotice(ended("/q", 7, 0, 5)));
    EXPECT_TRUE(tasks::needsNotice(ended("/q", 7, 2, 5)));
    EXPECT_FALSE(tasks::needsNotice(started("/q", 7)));
    EXPECT_EQ(tasks::failureText(ended("/q", 7, 2, 3600)), "C:\\Tools\\backup.exe\nbeendet mit Code 2 nach 1:00:00");

    tasks::FailureNotices notices;
    notices.add(ended("/q", 7, 2, 3600));
    LaunchOutcome failed{kEight, "C:\\weg.exe", "", false, "Datei fehlt."};
    notices.add(failed);
    notices.add(failed);
    notices.add(ended("/q", 8, 1, 1));
    // The first outcome added is shown in full; the rest are only counted by kind, failed starts
    // before ends with a code, in singular or plural: here 2 failed starts and 1 more end.
    EXPECT_EQ(notices.open(), "C:\\Tools\\backup.exe\nbeendet mit Code 2 nach 1:00:00"
                              "\n\n2 weitere Aufgaben wurden nicht gestartet (siehe Protokoll.txt)."
                              "\n\nEine weitere Aufgabe endete mit einem Fehlercode (siehe Protokoll.txt).");
    // closed() begins a new round: the counts start again and the next outcome, now a failed
    // start, is the one shown in full.
    notices.closed();
    notices.add(failed);
    notices.add(ended("/q", 8, 1, 1));
    notices.add(ended("/q", 9, 1, 1));
    EXPECT_EQ(notices.open(), "C:\\weg.exe\nDatei fehlt."
                              "\n\n2 weitere Aufgaben endeten mit einem Fehlercode (siehe Protokoll.txt).");
}

// The system's timer, as the port sees it: what was set, with the resume flag.
class FakeResumeTimer : public tasks::ResumeTimer {
public:
    struct Setting {
        long long utc;
        bool resume;
    };
    std::vector<Setting> settings;
    int cancels = 0;
    tasks::WakeSupport support = tasks::WakeSupport::Yes;
    // Records each request and answers with the support the test chose, so the reaction to a
    // system that cannot wake can be driven.
    tasks::WakeSupport setAt(long long utcSecond, bool resumeSystem) override {
        settings.push_back({utcSecond, resumeSystem});
        return support;
    }
    void cancel() override { ++cancels; }
};

long long utcOf(int year, int month, int day, int hour, int minute, int offsetHours) {
    // Local wall time to UTC seconds at second 0: the day number from daysFromCivil times 86400,
    // plus hour minus offset. Example: 08:00 at offset 1 is 07:00 UTC that day.
    return tasks::daysFromCivil(year, month, day) * 86400LL + (hour - offsetHours) * 3600 + minute * 60;
}

TEST(AfterStart, TheWakeTimerIsSetForTheNextDueMinute) {
    // a.exe is due at 08:00; b.exe at 07:30 with the date 17.12.2026 in its D field.
    const std::vector<std::string> tasks = {"C:\\a.exe|08:00:00|4|", "C:\\b.exe|07:30:00|D17.12.2026|"};
    struct Case {
        const char* name;
        bool option;
        bool active;
        std::vector<std::string> list;
        int hour, minute, second;  // Wednesday 16.12.2026, UTC+1
        std::optional<long long> wake;
    };
    // At 06:00 the nearest start is a.exe at 08:00 that day; at 08:00:30 that minute is already
    // due, so the next is b.exe on the 17th at 07:30; a D date before the clock's day plans
    // nothing.
    const Case cases[] = {
        {"option off: no timer", false, true, tasks, 6, 0, 0, std::nullopt},
        {"the next start of all", true, true, tasks, 6, 0, 0, utcOf(2026, 12, 16, 8, 0, 1)},
        {"within the due minute: the next one after it", true, true, tasks, 8, 0, 30, utcOf(2026, 12, 17, 7, 30, 1)},
        {"deactivated: nothing", true, false, tasks, 6, 0, 0, std::nullopt},
        {"nothing planned: nothing", true, true, {"C:\\b.exe|07:30:00|D01.12.2026|"}, 6, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::Rig rig;
        rig.clock.germanZone = true;
        rig.startWith(c.list);
        rig.scheduler.setActive(c.active);
        rig.clock.set(2026, 12, 16, c.hour, c.minute, c.second);
        FakeResumeTimer timer;
        std::vector<std::string> reports;
        tasks::SystemWake wake(rig.scheduler, rig.clock, timer, [&](const std::string& t) { reports.push_back(t); });
        wake.setEnabled(c.option);
        // planned() gives the UTC second the timer was set to, or nothing; each timer set here
        // asks to resume the system.
        EXPECT_EQ(wake.planned(), c.wake);
        if (c.wake) {
            ASSERT_EQ(timer.settings.size(), 1u);
            EXPECT_EQ(timer.settings[0].utc, *c.wake);
            EXPECT_TRUE(timer.settings[0].resume);
        } else {
            EXPECT_TRUE(timer.settings.empty());
        }
        EXPECT_TRUE(reports.empty());
    }
}

TEST(AfterStart, TheWakeFollowsChangesAndSaysOnceThatTheSystemCannotWake) {
    for (const tasks::WakeSupport support : {tasks::WakeSupport::NotSupported, tasks::WakeSupport::TimersOff}) {
        fakes::Rig rig;
        rig.clock.germanZone = true;
        rig.startWith({"C:\\a.exe|08:00:00|4|"});
        rig.clock.set(2026, 12, 16, 6, 0, 0);
        FakeResumeTimer timer;
        timer.support = support;
        std::vector<std::string> reports;
        tasks::SystemWake wake(rig.scheduler, rig.clock, timer, [&](const std::string& t) { reports.push_back(t); });
        // Enabling at 06:00 sets the first timer, for 08:00 that day.
        wake.setEnabled(true);
        rig.clock.set(2026, 12, 16, 8, 0, 5);  // the minute came
        wake.recompute();
        ASSERT_EQ(timer.settings.size(), 2u);
        // Past the due minute the next start of a.exe is a week later, 23.12.2026 08:00 local; the
        // second failing answer adds no report.
        EXPECT_EQ(timer.settings[1].utc, utcOf(2026, 12, 23, 8, 0, 1));
        ASSERT_EQ(reports.size(), 1u) << "once a run";
        EXPECT_EQ(reports[0], tasks::cannotWakeText(support));
        // The text tells the two causes apart: power options for switched-off wake timers, missing
        // support otherwise.
        EXPECT_NE(reports[0].find(support == tasks::WakeSupport::TimersOff ? "Energieoptionen" : "unterst\u00fctzt"),
                  std::string::npos);
        rig.scheduler.setActive(false);
        wake.recompute();
        // Deactivating the scheduler leaves nothing planned, so the set timer is cancelled once.
        EXPECT_EQ(timer.cancels, 1);
        EXPECT_FALSE(wake.planned().has_value());
        wake.setEnabled(false);
        EXPECT_EQ(timer.cancels, 1) << "nothing set, nothing to cancel";
    }
}

}  // namespace
