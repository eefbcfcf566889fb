// Rule tasks: what the stored rule may say, how the list shows it, and how the
// planner follows it through ordinary minutes and the two German clock-change nights.
// What the rules mean is proved against python-dateutil in rule_reference_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/time/local_time.h"
#include "tasks/rules/recurrence_rule.h"
#include "tasks/list/task_line.h"

using fakes::Rig;
using Lines = std::vector<std::string>;

namespace {

// parseRecurrenceRule gives an optional that is set only for an accepted text; its second argument
// is the line's start time in minutes of the day, so 480 is 08:00. The accepted texts show that
// parts may come in any order, month ordinals may be 1 to 4 or -1, month days may be negative, and
// a leap day is a valid first day.
TEST(RecurrenceRule, OnlyTheSubsetIsARule) {
    const char* valid[] = {
        "FREQ=MINUTELY;INTERVAL=15;BYHOUR=8,9,10,11,12,13,14,15,16,17;BYDAY=MO,TU,WE,TH,FR;DTSTART=20261216",
        "DTSTART=20261216;FREQ=WEEKLY;INTERVAL=2;BYDAY=MO",  // any order
        "FREQ=MONTHLY;BYDAY=-1FR;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=1MO,4SU;DTSTART=20261216",
        "FREQ=MONTHLY;BYMONTHDAY=1,-1;DTSTART=20261216",
        "FREQ=HOURLY;BYMINUTE=0,30;UNTIL=20271231T235959;DTSTART=20261216",
        "FREQ=DAILY;INTERVAL=999;DTSTART=20240229",
    };
    for (const char* rule : valid) EXPECT_TRUE(tasks::parseRecurrenceRule(rule, 480)) << rule;
    const char* invalid[] = {
        "",
        "FREQ=DAILY",                                    // no first day
        "INTERVAL=2;DTSTART=20261216",                   // no frequency
        "FREQ=YEARLY;DTSTART=20261216",                  // not in the subset
        "FREQ=SECONDLY;DTSTART=20261216",
        "freq=DAILY;DTSTART=20261216",
        "FREQ=DAILY;DTSTART=20261216;",                  // an empty part
        "FREQ=DAILY;FREQ=DAILY;DTSTART=20261216",        // a part twice
        "FREQ=DAILY;COUNT=3;DTSTART=20261216",           // an unknown part
        "FREQ=DAILY;WKST=SU;DTSTART=20261216",
        "FREQ=DAILY;INTERVAL=0;DTSTART=20261216",
        "FREQ=DAILY;INTERVAL=1000;DTSTART=20261216",
        "FREQ=DAILY;INTERVAL=-1;DTSTART=20261216",
        "FREQ=WEEKLY;BYDAY=1MO;DTSTART=20261216",        // an ordinal outside a month
        "FREQ=MONTHLY;BYDAY=5MO;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=-2MO;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=+1MO;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=MO,,TU;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=XX;DTSTART=20261216",
        "FREQ=MONTHLY;BYMONTHDAY=0;DTSTART=20261216",
        "FREQ=MONTHLY;BYMONTHDAY=32;DTSTART=20261216",
        "FREQ=MONTHLY;BYMONTHDAY=-2;DTSTART=20261216",
        "FREQ=DAILY;BYHOUR=24;DTSTART=20261216",
        "FREQ=DAILY;BYMINUTE=60;DTSTART=20261216",
        "FREQ=DAILY;DTSTART=20260230",                   // a date that cannot be
        "FREQ=DAILY;DTSTART=2026121",
        "FREQ=DAILY;UNTIL=20261216;DTSTART=20261216",    // an end without its time
        "FREQ=DAILY;UNTIL=20261216T246000;DTSTART=20261216",
        "FREQ=DAILY;UNTIL=20261216T235959Z;DTSTART=20261216",
        "FREQ=DAILY;BYHOUR;DTSTART=20261216",
    };
    // Each text here must give an empty optional. Together they set the bounds: keys in upper case
    // only, no empty or repeated part, INTERVAL from 1 to 999, ordinals only in a monthly rule,
    // month days 1 to 31 or -1, hours 0 to 23, minutes 0 to 59, and an UNTIL that carries a time
    // but no trailing Z.
    for (const char* rule : invalid) EXPECT_FALSE(tasks::parseRecurrenceRule(rule, 480)) << rule;
}

// The due check asks startsAt, the forecast firstStartFrom: both must tell the same minutes.
TEST(RecurrenceRule, StartsAtIsTheNextStartItself) {
    const char* rules[] = {
        "FREQ=MINUTELY;INTERVAL=7;BYHOUR=8,9,23;DTSTART=20261216",
        "FREQ=MINUTELY;INTERVAL=13;BYMINUTE=1,2,3,40;BYDAY=MO,SA;DTSTART=20261214",
        "FREQ=HOURLY;INTERVAL=5;BYMINUTE=0,59;DTSTART=20261215",
        "FREQ=DAILY;INTERVAL=3;BYHOUR=0,12;UNTIL=20261225T120000;DTSTART=20261215",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,TH;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=-1SU,1MO;DTSTART=20261216",
        "FREQ=MONTHLY;BYMONTHDAY=-1;DTSTART=20261216",
    };
    // Midnight of Monday 14 December 2026 as a count of minutes: days since the epoch times 1440.
    const long long from = tasks::daysFromCivil(2026, 12, 14) * 1440;
    for (const char* text : rules) {
        // Every rule here parses, so the dereference cannot fail; the start time is 570, 09:30.
        const tasks::RecurrenceRule rule = *tasks::parseRecurrenceRule(text, 9 * 60 + 30);
        long long next = -1;
        // The loop walks backwards over 50 days, so next always holds the nearest start at or
        // after the minute being checked. firstStartFrom must give exactly that minute. Minutes
        // after the last start in the window have next at -1 and are not checked, because their
        // start may lie beyond the window.
        for (long long minute = from + 50 * 1440; minute >= from; --minute) {
            if (tasks::startsAt(rule, minute)) next = minute;
            const std::optional<long long> first = tasks::firstStartFrom(rule, minute);
            if (next >= 0) {
                ASSERT_TRUE(first) << text << " at " << minute;
                ASSERT_EQ(*first, next) << text << " at " << minute;
            }
        }
        // Each rule must start at least once in the 50 days, otherwise the loop would have checked
        // nothing.
        EXPECT_GE(next, 0) << text;
    }
}

// A line has the fields path|time|D…|parameters. A rule rides in the day field as DRRULE: followed
// by the rule text.
TEST(RecurrenceRule, RuleLinesKeepTheDatedShape) {
    const std::string line = "C:\\Tools\\sync.exe|08:00:00|DRRULE:FREQ=MINUTELY;INTERVAL=15;"
                             "BYHOUR=8,9,10,11,12,13,14,15,16,17;BYDAY=MO,TU,WE,TH,FR;DTSTART=20261216|/q";
    const std::optional<tasks::TaskFields> task = tasks::parseTaskLine(line);
    ASSERT_TRUE(task);
    // A rule line keeps the day digits "0", the dated shape the test name speaks of.
    EXPECT_EQ(task->dayDigits, "0");
    EXPECT_TRUE(task->rule);
    EXPECT_EQ(task->parameters, "/q");
    // composeRuleLine must rebuild the stored line character for character from the parsed fields.
    EXPECT_EQ(tasks::composeRuleLine(task->path, "08:00:00", *task->rule, task->parameters), line);
    // A date that is no rule is a date, as always.
    const std::optional<tasks::TaskFields> dated = tasks::parseTaskLine("p|08:00:00|DRRULE|");
    // "DRRULE" without a colon and a rule is still a valid line, but it is read as a date and not
    // as a rule.
    ASSERT_TRUE(dated);
    EXPECT_FALSE(tasks::isRuleTask(*dated));
    EXPECT_FALSE(dated->rule);
}

// The list shows "path > HH:MM Uhr > text". Where a rule leaves something out, DTSTART fills it
// in. A weekly rule without BYDAY shows the weekday of 16 Dec 2026 (Mi), and a monthly rule
// without a day shows the 16th. With a 15-minute step in hours 8 to 17, the last start shown is
// 17:45.
TEST(RecurrenceRule, ListLineSaysTheRuleInGerman) {
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=MINUTELY;INTERVAL=15;BYHOUR=8,9,10,11,12,13,14,15,16,17;"
         "BYDAY=MO,TU,WE,TH,FR;DTSTART=20261216|",
         "C:\\s.exe > 08:00 Uhr > alle 15 Min. 08:00–17:45 Mo–Fr"},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;DTSTART=20261214|",
         "C:\\s.exe > 08:00 Uhr > alle 2 Wochen Mo"},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=WEEKLY;DTSTART=20261216|", "C:\\s.exe > 08:00 Uhr > wöchentlich Mi"},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=MONTHLY;BYDAY=-1FR;DTSTART=20261216|",
         "C:\\s.exe > 08:00 Uhr > monatlich am letzten Fr"},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=MONTHLY;BYMONTHDAY=1;DTSTART=20261216|",
         "C:\\s.exe > 08:00 Uhr > monatlich am 1."},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=MONTHLY;DTSTART=20261216|", "C:\\s.exe > 08:00 Uhr > monatlich am 16."},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=MONTHLY;BYMONTHDAY=-1;DTSTART=20261216|",
         "C:\\s.exe > 08:00 Uhr > monatlich am letzten Tag"},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=DAILY;UNTIL=20270131T000000;DTSTART=20261216|",
         "C:\\s.exe > 08:00 Uhr > täglich bis 31.01.2027"},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=DAILY;BYDAY=MO,WE;DTSTART=20261216|", "C:\\s.exe > 08:00 Uhr > täglich Mo, Mi"},
        // Long: cut like a path.
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=MONTHLY;INTERVAL=3;BYDAY=1MO,2MO,3MO;DTSTART=20261216|",
         "C:\\s.exe > 08:00 Uhr > alle 3 Monate am ersten Mo, zweiten ..."},
        {"C:\\s.exe|08:00:00|DRRULE:FREQ=DAILY;COUNT=2;DTSTART=20261216|", "C:\\s.exe > 08:00 Uhr > Regel ungültig"},
        {"C:\\s.exe|08:00:00|DRRULE:|", "C:\\s.exe > 08:00 Uhr > Regel ungültig"},
        {"C:\\s.exe|08:00:00|D16.12.2026|", "C:\\s.exe > 08:00 Uhr > Datum: 16.12.2026"},
    };
    // An unknown part such as COUNT, or an empty rule, still gives a parsed line; only the rule
    // text turns into "Regel ungültig".
    for (const auto& c : cases) {
        const std::optional<tasks::TaskFields> task = tasks::parseTaskLine(c.line);
        ASSERT_TRUE(task) << c.line;
        EXPECT_EQ(tasks::renderListLine(*task), c.shown) << c.line;
    }
}

// Rig drives the planner with a fake clock. run takes seconds, so 62 * 60 covers 09:59 to 11:01.
TEST(RecurrenceRule, EveryMinuteStartsInEachMinuteAndAnInvalidRuleNever) {
    Rig rig;
    // The second line's DTSTART has day 32, so that rule is invalid and must never launch; it also
    // must not hold back the other two lines. The third line, with day field 4, is expected at
    // 10:30 on this Wednesday.
    rig.startWith({"C:\\m.exe|10:00:00|DRRULE:FREQ=MINUTELY;BYHOUR=10;DTSTART=20261216|",
                   "C:\\bad.exe|10:00:00|DRRULE:FREQ=MINUTELY;BYHOUR=10;DTSTART=20261232|",
                   "C:\\w.exe|10:30:00|4|"});
    // Starting at 09:59 makes the planner cross into 10:00 rather than begin on it. The 11:00
    // minute adds nothing, because BYHOUR allows hour 10 only.
    rig.clock.set(2026, 12, 16, 9, 59, 0);  // a Wednesday
    rig.run(62 * 60);
    Lines expected;
    for (int minute = 0; minute < 60; ++minute) {
        char text[64];
        std::snprintf(text, sizeof text, "16.12.2026 10:%02d:00 C:\\m.exe", minute);
        expected.push_back(text);
        // At 10:30 both tasks are due; m.exe is listed first, as in the order the lines were
        // given.
        if (minute == 30) expected.push_back("16.12.2026 10:30:00 C:\\w.exe");
    }
    EXPECT_EQ(rig.launchTimes(), expected);
}

// A rule no day satisfies is searched once; asked again, from any moment, the answer
// is the same, and so is that of a rule whose next start lies decades after the
// moment asked (python-dateutil: the first Monday the 29th of February from 2073 is in 2112).
TEST(RecurrenceRule, ARuleThatNeverStartsStaysSoWhenAskedAgain) {
    // 08:00 on 16 Dec 2026, counted in minutes.
    const long long first = tasks::daysFromCivil(2026, 12, 16) * 1440 + 8 * 60;
    // None of these can start: UNTIL lies before DTSTART; a first Monday is never the 15th; 7-day
    // steps from a Wednesday never land on a Tuesday; every 12 months from February is always
    // February, which has no 30th; and 120 hours are 5 days, so steps from 02:00 never reach hour
    // 1.
    const char* const never[] = {
        "FREQ=DAILY;UNTIL=20251231T120000;DTSTART=20260101",
        "FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=15;DTSTART=20260101",
        "FREQ=DAILY;INTERVAL=7;BYDAY=TU;DTSTART=20261216",
        "FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=30;DTSTART=20260201",
        "FREQ=HOURLY;INTERVAL=120;BYHOUR=1;DTSTART=20261216",
    };
    for (const char* text : never) {
        const std::optional<tasks::RecurrenceRule> rule = tasks::parseRecurrenceRule(text, 2 * 60);
        ASSERT_TRUE(rule) << text;
        // Each moment is asked twice, from far ahead as well, to show that an earlier answer does
        // not change a later one.
        for (int ask = 0; ask < 2; ++ask)
            for (long long from : {rule->firstMinute(), first, first + 3000LL * 1440, first + 30000LL * 1440})
                EXPECT_FALSE(tasks::firstStartFrom(*rule, from)) << text << " from minute " << from;
    }
    // The time is part of the rule: at 01:00 the same text starts every fifth day.
    const std::optional<tasks::RecurrenceRule> atOne =
        tasks::parseRecurrenceRule("FREQ=HOURLY;INTERVAL=120;BYHOUR=1;DTSTART=20261216", 60);
    ASSERT_TRUE(atOne);
    // From 01:00 on 16 Dec, 120-hour steps keep the hour at 1 and fall every fifth day. The first
    // start at or after 17 Dec is therefore 16 + 5 = 21 Dec at 01:00.
    EXPECT_EQ(tasks::firstStartFrom(*atOne, tasks::daysFromCivil(2026, 12, 17) * 1440),
              tasks::daysFromCivil(2026, 12, 21) * 1440 + 60);
    const std::optional<tasks::RecurrenceRule> leapMonday =
        tasks::parseRecurrenceRule("FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=29;BYDAY=MO;DTSTART=20730201", 8 * 60);
    // Steps of 12 months from February 2073 meet only Februaries; the first 29th that is a Monday
    // comes in 2112, and a second ask must agree.
    ASSERT_TRUE(leapMonday);
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(tasks::firstStartFrom(*leapMonday, leapMonday->firstMinute()),
                  tasks::daysFromCivil(2112, 2, 29) * 1440 + 8 * 60);
}

// The run starts at 01:00 local time and spans four hours, so it passes 02:00 to 03:00 on the
// change night.
void RunNight(int month, int day, const std::string& line, const Lines& launches) {
    Rig rig;
    rig.clock.germanZone = true;
    rig.startWith({line});
    rig.clock.set(2026, month, day, 1, 0, 0);
    rig.run(4 * 3600);
    EXPECT_EQ(rig.launchTimes(), launches);
}

// In spring, the wall clock jumps from 01:59 to 03:00. In autumn, 02:00 to 02:59 happen twice. A
// rule must launch once for all its skipped minutes and must not launch again in the repeated
// hour.
TEST(RecurrenceRule, GermanNightsStartARuleOnceForItsSkippedMinutesAndOnceInTheRepeatedHour) {
    const struct {
        const char* name;
        int month, day;
        Lines launches;
    } nights[] = {
        {"spring: 02:00-02:59 do not exist", 3, 29,
         {"29.03.2026 01:00:00 C:\\r.exe", "29.03.2026 01:15:00 C:\\r.exe",
          "29.03.2026 01:30:00 C:\\r.exe", "29.03.2026 01:45:00 C:\\r.exe",
          "29.03.2026 03:00:00 C:\\r.exe",  // for 03:00, and so for 02:00 to 02:45 too
          "29.03.2026 03:15:00 C:\\r.exe", "29.03.2026 03:30:00 C:\\r.exe", "29.03.2026 03:45:00 C:\\r.exe"}},
        {"autumn: 02:00-02:59 come twice", 10, 25,
         {"25.10.2026 01:00:00 C:\\r.exe", "25.10.2026 01:15:00 C:\\r.exe",
          "25.10.2026 01:30:00 C:\\r.exe", "25.10.2026 01:45:00 C:\\r.exe", "25.10.2026 02:00:00 C:\\r.exe",
          "25.10.2026 02:15:00 C:\\r.exe", "25.10.2026 02:30:00 C:\\r.exe", "25.10.2026 02:45:00 C:\\r.exe",
          // the repeated hour: none again
          "25.10.2026 03:00:00 C:\\r.exe", "25.10.2026 03:15:00 C:\\r.exe",
          "25.10.2026 03:30:00 C:\\r.exe", "25.10.2026 03:45:00 C:\\r.exe"}},
    };
    for (const auto& night : nights) {
        SCOPED_TRACE(night.name);
        // With the line at 01:30 and 15-minute steps, starts fall on :00, :15, :30 and :45. The
        // run's first second, 01:00, already launches.
        RunNight(night.month, night.day, "C:\\r.exe|01:30:00|DRRULE:FREQ=MINUTELY;INTERVAL=15;BYHOUR=1,2,3;DTSTART=20260301|",
                 night.launches);
    }
    // A rule without a start at 03:00 starts once for its skipped minutes right after the jump.
    RunNight(3, 29, "C:\\r.exe|01:10:00|DRRULE:FREQ=MINUTELY;INTERVAL=20;BYHOUR=2,3;DTSTART=20260301|",
             {"29.03.2026 03:00:00 C:\\r.exe", "29.03.2026 03:10:00 C:\\r.exe", "29.03.2026 03:30:00 C:\\r.exe",
              "29.03.2026 03:50:00 C:\\r.exe"});
    // So does one that started a minute before the jump, while that start still disarms it.
    RunNight(3, 29, "C:\\r.exe|01:29:00|DRRULE:FREQ=MINUTELY;INTERVAL=30;BYHOUR=1,2,3;DTSTART=20260301|",
             {"29.03.2026 01:29:00 C:\\r.exe", "29.03.2026 01:59:00 C:\\r.exe", "29.03.2026 03:00:00 C:\\r.exe",
              "29.03.2026 03:29:00 C:\\r.exe", "29.03.2026 03:59:00 C:\\r.exe"});
}

}  // namespace
