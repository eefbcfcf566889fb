// The next start of each task, as the planner will start it: weekdays and dates,
// the week's wrap, a leap day, the two German daylight-saving nights, a task that
// started this minute, the clock set back, and scheduling switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/time/local_time.h"
#include "tasks/planning/start_forecast.h"

using fakes::Rig;
using Lines = std::vector<std::string>;

namespace {

std::string text(const tasks::LocalTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
    return buffer;
}

long long utcOf(int year, int month, int day, int hour, int minute) {
    return tasks::daysFromCivil(year, month, day) * 86400LL + hour * 3600 + minute * 60;
}

struct Now {
    int year, month, day, hour, minute, second;
};

// Each task's next start as the wall clock will show it, "-" for none.
std::vector<std::string> nextStarts(Rig& rig) {
    tasks::StartForecast forecast(rig.scheduler, rig.clock, rig.clock.utc);
    std::vector<std::string> starts;
    for (std::size_t slot = 1; slot <= rig.scheduler.lines().size(); ++slot) {
        const std::optional<tasks::PlannedStart> start = forecast.next(slot);
        starts.push_back(start ? text(start->local) : "-");
    }
    return starts;
}

struct ForecastCase {
    const char* name;
    Now now;
    Lines tasks;
    std::vector<std::string> next;  // per task, in list order
};

TEST(StartForecast, NextStartOfEachTask) {
    const ForecastCase cases[] = {
        {"weekdays from a Wednesday 10:00:30, the week wraps",
         {2026, 12, 16, 10, 0, 30},
         {"C:\\mo.exe|08:00:00|2|", "C:\\mi-frueh.exe|09:59:00|4|", "C:\\mi-jetzt.exe|10:00:00|4|",
          "C:\\mi-gleich.exe|10:01:00|4|", "C:\\sa-so.exe|07:00:00|71|", "C:\\ungueltig.exe|10:00:00|9|"},
         {"21.12.2026 08:00:00", "23.12.2026 09:59:00", "16.12.2026 10:00:00", "16.12.2026 10:01:00",
          "19.12.2026 07:00:00", "-"}},
        {"dated: ahead, this minute, past, no such date, written otherwise",
         {2026, 12, 16, 10, 0, 30},
         {"C:\\a.exe|08:00:00|D24.12.2026|", "C:\\b.exe|10:00:00|D16.12.2026|", "C:\\c.exe|09:59:00|D16.12.2026|",
          "C:\\d.exe|08:00:00|D31.04.2027|", "C:\\e.exe|08:00:00|D1.1.2027|", "C:\\f.exe|08:00:00|D24.12.2030|"},
         {"24.12.2026 08:00:00", "16.12.2026 10:00:00", "-", "-", "-", "24.12.2030 08:00:00"}},
        {"a leap day",
         {2028, 2, 28, 23, 59, 30},
         {"C:\\a.exe|12:00:00|D29.02.2028|", "C:\\b.exe|00:00:00|1234567|", "C:\\c.exe|00:00:00|D29.02.2027|"},
         {"29.02.2028 12:00:00", "29.02.2028 00:00:00", "-"}},
        {"spring night: 02:00-02:59 are skipped and made up at 03:00",
         {2026, 3, 29, 1, 30, 0},
         {"C:\\a.exe|01:45:00|1|", "C:\\b.exe|02:00:00|1|", "C:\\c.exe|02:30:00|1|", "C:\\d.exe|02:30:00|D29.03.2026|",
          "C:\\e.exe|03:00:00|1|", "C:\\f.exe|03:30:00|1|"},
         {"29.03.2026 01:45:00", "29.03.2026 03:00:00", "29.03.2026 03:00:00", "29.03.2026 03:00:00",
          "29.03.2026 03:00:00", "29.03.2026 03:30:00"}},
        {"autumn night: 02:00-02:59 come twice, the first time counts",
         {2026, 10, 25, 1, 30, 0},
         {"C:\\a.exe|02:30:00|1|", "C:\\b.exe|02:30:00|D25.10.2026|", "C:\\c.exe|03:00:00|1|"},
         {"25.10.2026 02:30:00", "25.10.2026 02:30:00", "25.10.2026 03:00:00"}},
    };
    for (const ForecastCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.clock.germanZone = true;
        rig.startWith(c.tasks);
        rig.clock.set(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute, c.now.second);
        EXPECT_EQ(nextStarts(rig), c.next);
    }
}

// The moment to wake for lies across a daylight-saving night: it is placed with
// the offset that holds then, not the one of today.
TEST(StartForecast, StartsAcrossTheNightsAreOnTheRealTimeLine) {
    struct Case {
        const char* name;
        Now now;
        const char* task;
        long long utc;
    };
    const Case cases[] = {
        {"Saturday in winter time, Sunday 04:00 is in summer time", {2026, 3, 28, 12, 0, 0},
         "C:\\a.exe|04:00:00|1|", utcOf(2026, 3, 29, 2, 0)},
        {"02:30 skipped: the jump itself", {2026, 3, 28, 12, 0, 0}, "C:\\a.exe|02:30:00|1|",
         utcOf(2026, 3, 29, 1, 0)},
        {"Saturday in summer time, Sunday 04:00 is in winter time", {2026, 10, 24, 12, 0, 0},
         "C:\\a.exe|04:00:00|1|", utcOf(2026, 10, 25, 3, 0)},
        {"02:30 twice: the first", {2026, 10, 24, 12, 0, 0}, "C:\\a.exe|02:30:00|1|", utcOf(2026, 10, 25, 0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.clock.germanZone = true;
        rig.startWith({c.task});
        rig.clock.set(c.now.year, c.now.month, c.now.day, c.now.hour, c.now.minute, c.now.second);
        tasks::StartForecast forecast(rig.scheduler, rig.clock, rig.clock.utc);
        const std::optional<tasks::PlannedStart> start = forecast.next(1);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->utcSecond, c.utc);
    }
}

// What the planner did this run: a task that started this minute, or in the first
// pass of a repeated hour, waits for its next day; one added in the second pass starts then.
TEST(StartForecast, WhatStartedCountsAndWhatDidNotStillComes) {
    Rig rig;
    rig.clock.germanZone = true;
    rig.startWith({"C:\\jetzt.exe|10:00:00|4|", "C:\\zweimal.exe|02:30:00|1|"});
    rig.clock.set(2026, 12, 16, 9, 59, 50);
    rig.run(20);  // 10:00:10, the first task started
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    EXPECT_EQ(nextStarts(rig)[0], "23.12.2026 10:00:00");

    rig.clock.set(2026, 10, 25, 2, 29, 0);  // summer time, the first pass
    rig.run(120);
    ASSERT_EQ(rig.shell.launches.size(), 2u);
    rig.run(39 * 60);  // 02:10 in the second pass
    EXPECT_EQ(nextStarts(rig)[1], "01.11.2026 02:30:00") << "not twice in the repeated hour";
    rig.scheduler.addOrApply("C:\\neu.exe|02:30:00|1|", false);
    EXPECT_EQ(nextStarts(rig)[2], "25.10.2026 02:30:00") << "a new task starts in the second pass";
}

TEST(StartForecast, AClockSetBackDoesNotBringAStartedMinuteBack) {
    Rig rig;
    rig.clock.fixedOffsetMinutes = 60;
    rig.startWith({"C:\\a.exe|10:05:00|4|", "C:\\b.exe|10:03:00|4|"});
    rig.clock.set(2026, 12, 16, 10, 4, 50);
    rig.run(20);
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    rig.clock.utc -= 10 * 60;  // 09:55:10
    EXPECT_EQ(nextStarts(rig), (std::vector<std::string>{"23.12.2026 10:05:00", "16.12.2026 10:03:00"}));
}

TEST(StartForecast, NothingWhileSchedulingIsOffAndTheEarliestOfAll) {
    Rig rig;
    rig.clock.fixedOffsetMinutes = 60;
    rig.startWith({"C:\\spaet.exe|18:00:00|4|", "C:\\frueh.exe|12:00:00|4|", "C:\\auch-frueh.exe|12:00:00|4|"});
    rig.clock.set(2026, 12, 16, 10, 0, 0);
    {
        tasks::StartForecast forecast(rig.scheduler, rig.clock, rig.clock.utc);
        const std::optional<tasks::PlannedStart> first = forecast.nextOfAll();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->slot, 2u) << "on a tie the first in the list";
        EXPECT_EQ(text(first->local), "16.12.2026 12:00:00");
    }
    rig.scheduler.setActive(false);
    tasks::StartForecast forecast(rig.scheduler, rig.clock, rig.clock.utc);
    EXPECT_FALSE(forecast.nextOfAll());
    EXPECT_FALSE(forecast.next(1));
}

}  // namespace

namespace {

// The forecast and the planner agree: from several moments, among them both
// nights, each task's first start in the next 26 hours comes on the first tick
// at or after the forecast moment, and a task forecast beyond them does not start.
TEST(StartForecast, AgreesWithThePlannerSecondBySecond) {
    const Lines tasks = {"C:\\a.exe|00:00:00|1234567|", "C:\\b.exe|01:59:00|1|",    "C:\\c.exe|02:00:00|1|",
                         "C:\\d.exe|02:30:00|17|",      "C:\\e.exe|03:00:00|1|",    "C:\\f.exe|23:59:00|7|",
                         "C:\\g.exe|12:00:00|2|",       "C:\\h.exe|02:30:00|D29.03.2026|",
                         "C:\\i.exe|02:30:00|D25.10.2026|", "C:\\j.exe|10:00:00|D01.01.2027|"};
    const Now starts[] = {{2026, 3, 28, 23, 30, 0}, {2026, 3, 29, 1, 59, 30}, {2026, 10, 24, 23, 0, 0},
                          {2026, 10, 25, 2, 30, 40}, {2026, 12, 31, 10, 0, 0}};
    for (const Now& now : starts) {
        Rig rig;
        rig.clock.germanZone = true;
        rig.startWith(tasks);
        rig.clock.set(now.year, now.month, now.day, now.hour, now.minute, now.second);
        SCOPED_TRACE(text(rig.clock.now().local));
        std::vector<std::optional<tasks::PlannedStart>> forecast(tasks.size() + 1);
        tasks::StartForecast looking(rig.scheduler, rig.clock, rig.clock.utc);
        for (std::size_t slot = 1; slot <= tasks.size(); ++slot) forecast[slot] = looking.next(slot);
        const long long begin = rig.clock.utc, end = begin + 26 * 3600;
        rig.run(26 * 3600);
        for (std::size_t slot = 1; slot <= tasks.size(); ++slot) {
            SCOPED_TRACE(tasks[slot - 1]);
            const std::optional<tasks::PlannedStart>& planned = forecast[slot];
            const fakes::Launch* first = nullptr;
            for (const fakes::Launch& launch : rig.shell.launches)
                if (launch.file == tasks::parseTaskLine(tasks[slot - 1])->path) {
                    first = &launch;
                    break;
                }
            if (!planned || planned->utcSecond >= end) {
                EXPECT_EQ(first, nullptr) << "started at " << first->when;
                continue;
            }
            ASSERT_NE(first, nullptr) << "forecast " << text(planned->local) << " but never started";
            // A minute that is running already starts on the next tick.
            const long long due = std::max(planned->utcSecond, begin);
            EXPECT_GE(first->utc, due) << first->when;
            EXPECT_LE(first->utc, due + 1) << first->when << ", forecast " << text(planned->local);
        }
    }
}

}  // namespace
