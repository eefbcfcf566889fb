// The planner when the clock changes: the nights daylight saving time begins
// and ends in Germany, a clock set back or forward by hand, another time zone,
// sleep, and lists rebuilt while an hour is replayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/planning/started_minutes.h"

using fakes::Rig;
using Lines = std::vector<std::string>;

namespace {

// Weekday tasks for Sunday (digit 1) and dated tasks at the minutes around the change.
Lines nightTasks(const std::string& date) {
    Lines lines;
    for (const char* time : {"01:59", "02:00", "02:30", "02:59", "03:00"})
        lines.push_back("C:\\w" + std::string(time).erase(2, 1) + ".exe|" + time + ":00|1|");
    for (const char* time : {"01:59", "02:00", "02:30", "02:59", "03:00"})
        lines.push_back("C:\\d" + std::string(time).erase(2, 1) + ".exe|" + time + ":00|D" + date + "|");
    return lines;
}

struct NightCase {
    const char* name;
    int month, day;
    Lines launches;  // "local date time file", in launch order
};

TEST(ClockChange, GermanNightsStartEveryTaskOnceSkippedMinutesRightAfterTheJump) {
    const NightCase nights[] = {
        {"spring: 02:00-02:59 do not exist", 3, 29,
         {"29.03.2026 01:59:00 C:\\w0159.exe", "29.03.2026 01:59:00 C:\\d0159.exe",
          "29.03.2026 03:00:00 C:\\w0200.exe", "29.03.2026 03:00:00 C:\\d0200.exe",
          "29.03.2026 03:00:00 C:\\w0230.exe", "29.03.2026 03:00:00 C:\\d0230.exe",
          "29.03.2026 03:00:00 C:\\w0259.exe", "29.03.2026 03:00:00 C:\\d0259.exe",
          "29.03.2026 03:00:00 C:\\w0300.exe", "29.03.2026 03:00:00 C:\\d0300.exe"}},
        {"autumn: 02:00-02:59 come twice", 10, 25,
         {"25.10.2026 01:59:00 C:\\w0159.exe", "25.10.2026 01:59:00 C:\\d0159.exe",
          "25.10.2026 02:00:00 C:\\w0200.exe", "25.10.2026 02:00:00 C:\\d0200.exe",
          "25.10.2026 02:30:00 C:\\w0230.exe", "25.10.2026 02:30:00 C:\\d0230.exe",
          "25.10.2026 02:59:00 C:\\w0259.exe", "25.10.2026 02:59:00 C:\\d0259.exe",
          "25.10.2026 03:00:00 C:\\w0300.exe", "25.10.2026 03:00:00 C:\\d0300.exe"}},
    };
    for (const NightCase& night : nights) {
        SCOPED_TRACE(night.name);
        Rig rig;
        rig.clock.germanZone = true;
        char date[16];
        std::snprintf(date, sizeof date, "%02d.%02d.2026", night.day, night.month);
        rig.startWith(nightTasks(date));
        rig.clock.set(2026, night.month, night.day, 0, 0, 0);
        rig.run(6 * 3600);  // to 05:00 in spring, 04:00 in autumn: every second of the night
        EXPECT_EQ(rig.launchTimes(), night.launches);
    }
}

// A change of the clock or zone at 10:05:30 on a Monday, in a zone one hour
// ahead of UTC; afterwards the clock runs on to 14:30 local time.
struct JumpCase {
    const char* name;
    long long utcJumpSeconds;  // the clock set by hand
    int offsetAfterMinutes;    // the zone chosen
    bool asleep;               // an hour without ticks at 10:05:30
    Lines launches;
};

TEST(ClockChange, JumpsByHandZoneOrSleep) {
    const Lines tasks = {"C:\\a1000.exe|10:00:00|2|", "C:\\a1020.exe|10:20:00|2|",
                         "C:\\a1159.exe|11:59:00|2|", "C:\\a1230.exe|12:30:00|2|",
                         "C:\\a1300.exe|13:00:00|2|", "C:\\a1415.exe|14:15:00|2|"};
    const std::string d = "14.12.2026 ";
    const JumpCase cases[] = {
        {"clock set back ten minutes: 10:00 not twice", -600, 60, false,
         {d + "10:00:00 C:\\a1000.exe", d + "10:20:00 C:\\a1020.exe", d + "11:59:00 C:\\a1159.exe",
          d + "12:30:00 C:\\a1230.exe", d + "13:00:00 C:\\a1300.exe", d + "14:15:00 C:\\a1415.exe"}},
        {"clock set forward two hours: the hours passed over are not made up", 7200, 60, false,
         {d + "10:00:00 C:\\a1000.exe", d + "12:30:00 C:\\a1230.exe", d + "13:00:00 C:\\a1300.exe",
          d + "14:15:00 C:\\a1415.exe"}},
        {"zone two hours further east: 10:20 and 11:59 made up at once", 0, 180, false,
         {d + "10:00:00 C:\\a1000.exe", d + "12:05:30 C:\\a1020.exe", d + "12:05:30 C:\\a1159.exe",
          d + "12:30:00 C:\\a1230.exe", d + "13:00:00 C:\\a1300.exe", d + "14:15:00 C:\\a1415.exe"}},
        {"zone three hours further east: still made up", 0, 240, false,
         {d + "10:00:00 C:\\a1000.exe", d + "13:05:30 C:\\a1020.exe", d + "13:05:30 C:\\a1159.exe",
          d + "13:05:30 C:\\a1230.exe", d + "13:05:30 C:\\a1300.exe", d + "14:15:00 C:\\a1415.exe"}},
        {"zone four hours further east: too far to make up", 0, 300, false,
         {d + "10:00:00 C:\\a1000.exe", d + "14:15:00 C:\\a1415.exe"}},
        {"zone one hour further west: 10:00 not twice", 0, 0, false,
         {d + "10:00:00 C:\\a1000.exe", d + "10:20:00 C:\\a1020.exe", d + "11:59:00 C:\\a1159.exe",
          d + "12:30:00 C:\\a1230.exe", d + "13:00:00 C:\\a1300.exe", d + "14:15:00 C:\\a1415.exe"}},
        {"asleep for an hour while the zone moved east: nothing made up", 0, 180, true,
         {d + "10:00:00 C:\\a1000.exe", d + "14:15:00 C:\\a1415.exe"}},
    };
    for (const JumpCase& jump : cases) {
        SCOPED_TRACE(jump.name);
        Rig rig;
        rig.clock.fixedOffsetMinutes = 60;
        rig.startWith(tasks);
        rig.clock.set(2026, 12, 14, 9, 59, 0);
        rig.run(6 * 60 + 30);
        if (jump.asleep) rig.clock.utc += 3600;
        rig.clock.utc += jump.utcJumpSeconds;
        rig.clock.fixedOffsetMinutes = jump.offsetAfterMinutes;
        const long long localSecondOfDay = (rig.clock.utc + jump.offsetAfterMinutes * 60) % 86400;
        rig.run((14 * 60 + 30) * 60 - localSecondOfDay);
        EXPECT_EQ(rig.launchTimes(), jump.launches);
    }
}

TEST(ClockChange, StoppedPlanerOverTheSpringChangeMakesNothingUp) {
    Rig rig;
    rig.clock.germanZone = true;
    rig.startWith(nightTasks("29.03.2026"));
    rig.clock.set(2026, 3, 29, 1, 58, 0);
    rig.run(90);  // 01:59 starts
    rig.scheduler.setActive(false);
    rig.run(30);  // over the jump to 03:00
    rig.scheduler.setActive(true);
    rig.run(120);
    EXPECT_EQ(rig.launchTimes(), (Lines{"29.03.2026 01:59:00 C:\\w0159.exe", "29.03.2026 01:59:00 C:\\d0159.exe",
                                        "29.03.2026 03:00:00 C:\\w0300.exe", "29.03.2026 03:00:00 C:\\d0300.exe"}));
}

// In the replayed autumn hour the list is changed around a task that started at
// 02:30 the first time: only a changed or new line starts again.
TEST(ClockChange, ListRebuiltInTheReplayedHourKeepsWhatStarted) {
    Rig rig;
    rig.clock.germanZone = true;
    const std::string early = "C:\\early.exe|01:00:00|1|";
    const std::string half = "C:\\half.exe|02:30:00|1|";
    const std::string twin = "C:\\twin.exe|02:30:00|1|";
    rig.startWith({early, half, twin, twin});
    rig.clock.set(2026, 10, 25, 2, 29, 0);
    rig.run(120);
    ASSERT_EQ(rig.launchTimes().size(), 3u) << "identical lines are tasks of their own";
    rig.run(34 * 60);  // 02:05 in the replayed hour

    // Rebuilt by a delete (the tasks move down a slot), an add and an import of the same lines.
    rig.scheduler.select(0);
    rig.scheduler.deleteSelected();
    rig.scheduler.addOrApply("C:\\new.exe|02:30:00|1|", false);
    rig.files.files["D:\\same.txt"] = rig.scheduler.lines();
    rig.scheduler.beginImport();
    rig.scheduler.importFrom("D:\\same.txt");
    // A changed parameter makes one twin a new task.
    rig.scheduler.select(2);
    rig.scheduler.addOrApply(twin + "/neu", true);
    rig.run(30 * 60);

    EXPECT_EQ(rig.launchTimes(), (Lines{"25.10.2026 02:30:00 C:\\half.exe", "25.10.2026 02:30:00 C:\\twin.exe",
                                        "25.10.2026 02:30:00 C:\\twin.exe", "25.10.2026 02:30:00 C:\\twin.exe",
                                        "25.10.2026 02:30:00 C:\\new.exe"}));
    EXPECT_EQ(rig.shell.launches.back().parameters, "") << "the new task's launch is last";
    EXPECT_EQ(rig.shell.launches[3].parameters, "/neu");
}

}  // namespace

namespace {

// A rule every 20 minutes seen first at 10:05, so 10:00 passed before it ran: the
// clock set back by hand to 09:31 comes back to 09:40 and 10:00, which it never
// started for, and to 10:20, which it did.
TEST(ClockChange, ARuleSetBackOverItsStartsStartsOnlyTheMinutesItMissed) {
    Rig rig;
    rig.startWith({"C:\\r.exe|09:00:00|DRRULE:FREQ=MINUTELY;INTERVAL=20;DTSTART=20261201|"});
    rig.clock.set(2026, 12, 14, 10, 5, 0);
    rig.run(16 * 60);  // to 10:21
    ASSERT_EQ(rig.launchTimes(), (Lines{"14.12.2026 10:20:00 C:\\r.exe"}));
    rig.clock.set(2026, 12, 14, 9, 31, 0);
    rig.run(55 * 60);  // to 10:26
    EXPECT_EQ(rig.launchTimes(), (Lines{"14.12.2026 10:20:00 C:\\r.exe", "14.12.2026 09:40:00 C:\\r.exe",
                                        "14.12.2026 10:00:00 C:\\r.exe"}));
}

// The minutes a task started for, as spans: joined, kept apart and forgotten.
TEST(StartedMinutes, SpansJoinTouchAndAreForgottenPastTheHorizon) {
    struct Add {
        long long first, last;
        bool joins;
    };
    struct Row {
        const char* name;
        std::vector<Add> adds;
        std::vector<std::pair<long long, long long>> spans;
    } rows[] = {
        {"starts apart stay apart", {{10, 10, false}, {30, 30, false}}, {{10, 10}, {30, 30}}},
        {"no due minute between: one span", {{10, 10, false}, {30, 30, true}, {50, 50, true}}, {{10, 50}}},
        {"a minute next to a span joins it", {{10, 10, false}, {11, 11, false}}, {{10, 11}}},
        {"a start back in time between two spans", {{10, 10, false}, {30, 30, false}, {20, 20, false}},
         {{10, 10}, {20, 20}, {30, 30}}},
        {"a make-up over two spans swallows them", {{10, 10, false}, {30, 30, false}, {5, 40, false}}, {{5, 40}}},
        {"a start back in time never joins the latest", {{30, 30, false}, {10, 10, true}}, {{10, 10}, {30, 30}}},
        {"what ended more than the horizon before the latest is forgotten",
         {{10, 10, false}, {20, 25, false}, {125, 125, false}}, {{20, 25}, {125, 125}}},
    };
    for (const Row& row : rows) {
        tasks::StartedMinutes minutes;
        for (const Add& add : row.adds) minutes.add(add.first, add.last, add.joins, 100);
        std::vector<std::pair<long long, long long>> spans;
        for (const auto& span : minutes.spans()) spans.emplace_back(span.first, span.last);
        EXPECT_EQ(spans, row.spans) << row.name;
        for (const auto& [first, last] : row.spans) {
            EXPECT_TRUE(minutes.has(first) && minutes.has(last)) << row.name;
            EXPECT_EQ(minutes.spanEnd(first), last) << row.name;
        }
        EXPECT_FALSE(minutes.has(spans.front().first - 1) || minutes.has(spans.back().second + 1)) << row.name;
    }
}

}  // namespace
