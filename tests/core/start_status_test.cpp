// The status line under the list and the tip's second line: the selected task's
// next start and last result, the next task of all, deactivated and empty lists;
// a start by hand that leaves the schedule alone; when the texts change by themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/history/last_results.h"
#include "tasks/history/start_status.h"

using fakes::Rig;
using Lines = std::vector<std::string>;

namespace {

tasks::LaunchOutcome outcome(const std::string& file, const std::string& parameters, const char* date,
                             const char* time, bool started, const std::string& reason = "") {
    tasks::LaunchOutcome result;
    result.requested.date = date;
    result.requested.time = time;
    result.file = file;
    result.parameters = parameters;
    result.started = started;
    result.reason = reason;
    return result;
}

const Lines kTasks = {"C:\\Werkzeuge\\Sicherung.exe|08:00:00|4|/voll", "C:\\Werkzeuge\\Bericht.exe|07:30:00|D24.12.2026|",
                      "C:\\Alt.exe|09:00:00|D01.12.2026|", "C:\\Werkzeuge\\Sicherung.exe|23:00:00|3|"};

struct StatusCase {
    const char* name;
    std::optional<std::size_t> selected;
    bool active;
    std::vector<tasks::LaunchOutcome> history;
    const char* line;
    const char* tip;
};

// Tuesday 15.12.2026 10:00:30: the backup ran this morning, the report is on the 24th.
TEST(StartStatus, LineAndTipForSelectionActivationAndHistory) {
    const tasks::LaunchOutcome ranThisMorning =
        outcome("C:\\Werkzeuge\\Sicherung.exe", "/voll", "15.12.2026", "08:00:00", true);
    const tasks::LaunchOutcome failed = outcome("C:\\Werkzeuge\\Sicherung.exe", "/voll", "15.12.2026", "08:00:04",
                                                false, "Die Datei fehlt.\r\nDas System kann sie nicht finden.");
    const StatusCase cases[] = {
        {"nothing selected: the next task of all", std::nullopt, true, {},
         "N\u00e4chste Aufgabe: Di 15.12.2026 23:00 \u2013 Sicherung.exe",
         "N\u00e4chste Aufgabe: Di 15.12.2026 23:00 \u2013 Sicherung.exe"},
        {"a weekday task that never started", 0, true, {},
         "N\u00e4chster Start: Mi 16.12.2026 08:00, noch nicht gestartet",
         "N\u00e4chste Aufgabe: Di 15.12.2026 23:00 \u2013 Sicherung.exe"},
        {"a weekday task that started", 0, true, {ranThisMorning},
         "N\u00e4chster Start: Mi 16.12.2026 08:00, zuletzt 15.12.2026 08:00 gestartet", nullptr},
        {"the last of two results counts; the reason on one line", 0, true, {ranThisMorning, failed},
         "N\u00e4chster Start: Mi 16.12.2026 08:00, zuletzt 15.12.2026 08:00 nicht gestartet: "
         "Die Datei fehlt. Das System kann sie nicht finden.",
         nullptr},
        {"other parameters are another task", 3, true, {ranThisMorning},
         "N\u00e4chster Start: Di 15.12.2026 23:00, noch nicht gestartet", nullptr},
        {"a dated task ahead", 1, true, {}, "N\u00e4chster Start: Do 24.12.2026 07:30, noch nicht gestartet", nullptr},
        {"a dated task in the past", 2, true, {}, "Kein Start geplant, noch nicht gestartet", nullptr},
        {"deactivated, nothing selected", std::nullopt, false, {}, "Taskplaner deaktiviert", "Taskplaner deaktiviert"},
        {"deactivated, the last result still shows", 0, false, {ranThisMorning},
         "Taskplaner deaktiviert, zuletzt 15.12.2026 08:00 gestartet", "Taskplaner deaktiviert"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.clock.germanZone = true;
        rig.startWith(kTasks);
        rig.clock.set(2026, 12, 15, 10, 0, 30);
        rig.scheduler.select(c.selected);
        rig.scheduler.setActive(c.active);
        tasks::LastResults results;
        for (const tasks::LaunchOutcome& o : c.history) results.record(o);
        const tasks::StartStatus status = tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc);
        EXPECT_EQ(status.line, c.line);
        if (c.tip) EXPECT_EQ(status.tipLine, c.tip);
    }
}

TEST(StartStatus, EmptyListPlansNothing) {
    Rig rig;
    rig.startWith({});
    tasks::LastResults results;
    const tasks::StartStatus status = tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc);
    EXPECT_EQ(status.line, "Keine Aufgabe geplant");
    EXPECT_EQ(status.tipLine, "Keine Aufgabe geplant");
}

// A minute skipped by the spring jump starts right after it: the status shows when it really starts.
TEST(StartStatus, MadeUpMinuteShowsWhenItStarts) {
    Rig rig;
    rig.clock.germanZone = true;
    rig.startWith({"C:\\Nacht.exe|02:30:00|1|"});
    rig.clock.set(2026, 3, 28, 22, 0, 0);
    tasks::LastResults results;
    EXPECT_EQ(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc).tipLine,
              "N\u00e4chste Aufgabe: So 29.03.2026 03:00 \u2013 Nacht.exe");
}

// The texts change by themselves when the shown minute is over (the task started, or
// the next one is due), at the latest at the next midnight.
TEST(StartStatus, RecomputedWhenTheShownMinuteEndsOrAtMidnight) {
    Rig rig;
    rig.clock.germanZone = true;
    rig.startWith({"C:\\a.exe|10:05:00|3|", "C:\\b.exe|10:10:00|D15.12.2026|"});
    rig.clock.set(2026, 12, 15, 10, 0, 30);  // Tuesday, UTC+1
    tasks::LastResults results;
    const long long utc1005 = tasks::daysFromCivil(2026, 12, 15) * 86400LL + 9 * 3600 + 5 * 60;
    EXPECT_EQ(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc).refreshUtc, utc1005 + 60);
    rig.scheduler.select(1);  // the later one is shown too: the earlier of the two counts
    EXPECT_EQ(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc).refreshUtc, utc1005 + 60);

    rig.clock.set(2026, 12, 15, 11, 0, 0);  // both are over; the weekday task is next Tuesday
    rig.scheduler.select(std::nullopt);
    const long long midnight = tasks::daysFromCivil(2026, 12, 16) * 86400LL - 3600;
    EXPECT_EQ(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc).refreshUtc, midnight);
}

// A task that started this minute is shown with its next day, as soon as the planner started it.
TEST(StartStatus, AStartThisMinuteMovesTheNextStartOn) {
    Rig rig;
    rig.clock.germanZone = true;
    rig.startWith({"C:\\jetzt.exe|10:00:00|3|"});
    rig.clock.set(2026, 12, 15, 9, 59, 58);
    rig.scheduler.select(0);
    tasks::LastResults results;
    EXPECT_EQ(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc).line,
              "N\u00e4chster Start: Di 15.12.2026 10:00, noch nicht gestartet");
    rig.run(5);
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    results.record(outcome("C:\\jetzt.exe", "", "15.12.2026", "10:00:00", true));
    EXPECT_EQ(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc).line,
              "N\u00e4chster Start: Di 22.12.2026 10:00, zuletzt 15.12.2026 10:00 gestartet");
}

// "Jetzt starten" opens the selected task as started by hand, in its folder, and
// leaves its schedule alone: it still starts at its minute, even in the same minute.
TEST(StartStatus, StartByHandLeavesTheScheduleAlone) {
    Rig rig;
    rig.startWith({"C:\\Werkzeuge\\jetzt.exe|10:00:00|3|/a b", "C:\\andere.exe|11:00:00|3|"});
    rig.clock.set(2026, 12, 15, 10, 0, 1);
    EXPECT_FALSE(rig.scheduler.startSelectedNow()) << "nothing selected";
    EXPECT_TRUE(rig.shell.launches.empty());

    rig.scheduler.select(0);
    ASSERT_TRUE(rig.scheduler.startSelectedNow());
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    const fakes::Launch& byHand = rig.shell.launches[0];
    EXPECT_EQ(byHand.kind, tasks::StartKind::ByHand);
    EXPECT_EQ(byHand.file, "C:\\Werkzeuge\\jetzt.exe");
    EXPECT_EQ(byHand.parameters, "/a b");
    EXPECT_EQ(byHand.directory, "C:\\Werkzeuge");
    EXPECT_EQ(byHand.when, "15.12.2026 10:00:01");
    EXPECT_TRUE(rig.scheduler.table().armed(1));
    EXPECT_EQ(rig.scheduler.planner().rearmCounter(), 0);

    rig.run(3);
    ASSERT_EQ(rig.shell.launches.size(), 2u) << "the scheduled start of this minute still comes";
    EXPECT_EQ(rig.shell.launches[1].kind, tasks::StartKind::Scheduled);
    rig.run(120);
    EXPECT_EQ(rig.shell.launches.size(), 2u);
}

TEST(StartStatus, LastResultsKeepTheLatestPerPathAndParameters) {
    tasks::LastResults results;
    results.record(outcome("C:\\a.exe", "", "14.12.2026", "08:00:00", true));
    results.record(outcome("C:\\a.exe", "/x", "14.12.2026", "09:00:00", false, "weg"));
    results.record(outcome("C:\\a.exe", "", "15.12.2026", "08:00:00", false, "weg"));
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(tasks::lastResultText(results.find("C:\\a.exe", "")), "zuletzt 15.12.2026 08:00 nicht gestartet: weg");
    EXPECT_EQ(tasks::lastResultText(results.find("C:\\a.exe", "/x")), "zuletzt 14.12.2026 09:00 nicht gestartet: weg");
    EXPECT_EQ(results.find("C:\\b.exe", ""), nullptr);
}

// At start-up the history of earlier runs is read back: the last line of a task
// counts; foreign, broken and empty lines are skipped.
TEST(StartStatus, LastResultsReadBackFromTheHistory) {
    tasks::LaunchOutcome byHand = outcome("C:\\a.exe", "/x | y", "15.12.2026", "09:12:40", true);
    byHand.kind = tasks::StartKind::ByHand;
    const std::vector<std::string> lines = {
        tasks::historyLine(outcome("C:\\a.exe", "/x | y", "14.12.2026", "08:00:00", false, "weg")),
        "Das ist keine Zeile des Protokolls",
        "",
        tasks::historyLine(outcome("C:\\b.exe", "", "14.12.2026", "08:00:00", false, "Zugriff verweigert")),
        "15.12.2026 08:00:00 | gestartet",  // cut off
        tasks::historyLine(byHand),
        "15.12.2026 10:00:00 | irgendwas | C:\\b.exe | ",
    };
    tasks::LastResults results;
    results.readBack(lines);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(tasks::lastResultText(results.find("C:\\a.exe", "/x | y")), "zuletzt 15.12.2026 09:12 gestartet");
    EXPECT_EQ(tasks::lastResultText(results.find("C:\\b.exe", "")),
              "zuletzt 14.12.2026 08:00 nicht gestartet: Zugriff verweigert");

    // A start of this run comes after the history.
    results.record(outcome("C:\\b.exe", "", "15.12.2026", "11:00:00", true));
    EXPECT_EQ(tasks::lastResultText(results.find("C:\\b.exe", "")), "zuletzt 15.12.2026 11:00 gestartet");
}

TEST(StartStatus, FileNameOfAPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Werkzeuge\\Sicherung.exe", "Sicherung.exe"},
        {"C:\\Sicherung.exe", "Sicherung.exe"},
        {"\\\\server\\freigabe\\Bericht.xlsx", "Bericht.xlsx"},
        {"Sicherung.exe", "Sicherung.exe"},
        {"C:\\Ordner\\", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(tasks::fileNameOf(path), name) << path;
}

}  // namespace

namespace {

// Rule tasks through the same forecast: their next start, and "Regel ungültig" for a rule that cannot be followed.
TEST(StartStatus, RuleTasks) {
    const Lines lines = {"C:\\Monat.exe|08:00:00|DRRULE:FREQ=MONTHLY;BYDAY=-1FR;DTSTART=20261201|",
                         "C:\\Kaputt.exe|08:00:00|DRRULE:FREQ=MONTHLY;BYDAY=-1XX;DTSTART=20261201|",
                         "C:\\Takt.exe|10:00:00|DRRULE:FREQ=MINUTELY;INTERVAL=15;BYHOUR=10,11;DTSTART=20261201|"};
    const struct {
        std::optional<std::size_t> selected;
        const char* line;
    } cases[] = {
        {0, "N\u00e4chster Start: Fr 25.12.2026 08:00, noch nicht gestartet"},
        {1, "Regel ung\u00fcltig, noch nicht gestartet"},
        {2, "N\u00e4chster Start: Di 15.12.2026 10:15, noch nicht gestartet"},
        {std::nullopt, "N\u00e4chste Aufgabe: Di 15.12.2026 10:15 \u2013 Takt.exe"},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.clock.germanZone = true;
        rig.startWith(lines);
        rig.clock.set(2026, 12, 15, 10, 1, 0);
        rig.scheduler.select(c.selected);
        tasks::LastResults results;
        EXPECT_EQ(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc).line, c.line);
    }
}

}  // namespace
