// The planner asleep while the window is hidden: the wakes it plans (a minute
// with a start, the end of the re-arm countdown, midnight), both German
// daylight-saving nights, the events that work the plan out again, and that it
// starts exactly what the planner ticking every second starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "sleep_rig.h"

using fakes::Rig;
using fakes::SleepRig;
using Lines = std::vector<std::string>;

namespace {

struct Now {
    int year, month, day, hour, minute, second;
};

std::string text(const tasks::LocalTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
    return buffer;
}

// The wall clock at the moment the wake timer is set for, "-" for none.
std::string wakeText(SleepRig& rig) {
    if (!rig.wake.at) return "-";
    const long long saved = rig.clock.utc;
    rig.clock.utc = *rig.wake.at;
    const std::string shown = text(rig.clock.now().local);
    rig.clock.utc = saved;
    return shown;
}

struct ChainCase {
    const char* name;
    bool germanZone;  // else one hour ahead of UTC all year
    Now start;
    Lines tasks;
    bool active;
    long long hours;
    Lines wakes;
    Lines launches;
};

// Started minimised: asleep from the first moment; every wake and start over the hours that follow.
TEST(PlannerSleep, WakesOnlyForAStartTheReArmAndMidnight) {
    const ChainCase cases[] = {
        {"an ordinary Monday: two tasks in one minute, one later, one the next morning", false,
         {2026, 12, 14, 9, 0, 0},
         {"C:\\a.exe|10:00:00|2|", "C:\\b.exe|10:00:00|2|", "C:\\c.exe|12:30:00|2|", "C:\\d.exe|08:00:00|3|"},
         true, 24,
         {"14.12.2026 09:01:03", "14.12.2026 10:00:00", "14.12.2026 10:01:02", "14.12.2026 12:30:00",
          "14.12.2026 12:31:02", "15.12.2026 00:00:00", "15.12.2026 08:00:00", "15.12.2026 08:01:02"},
         {"14.12.2026 10:00:00 C:\\a.exe", "14.12.2026 10:00:00 C:\\b.exe", "14.12.2026 12:30:00 C:\\c.exe",
          "15.12.2026 08:00:00 C:\\d.exe"}},
        {"spring night: 02:30 does not exist and is made up at the jump", true,
         {2026, 3, 28, 22, 0, 0},
         {"C:\\a.exe|02:30:00|1|", "C:\\b.exe|04:00:00|1|"},
         true, 8,
         {"28.03.2026 22:01:03", "29.03.2026 00:00:00", "29.03.2026 03:00:00", "29.03.2026 03:01:02",
          "29.03.2026 04:00:00", "29.03.2026 04:01:02"},
         {"29.03.2026 03:00:00 C:\\a.exe", "29.03.2026 04:00:00 C:\\b.exe"}},
        {"autumn night: 02:30 comes twice and starts the first time", true,
         {2026, 10, 24, 22, 0, 0},
         {"C:\\a.exe|02:30:00|1|", "C:\\b.exe|03:00:00|1|"},
         true, 8,
         {"24.10.2026 22:01:03", "25.10.2026 00:00:00", "25.10.2026 02:30:00", "25.10.2026 02:31:02",
          "25.10.2026 03:00:00", "25.10.2026 03:01:02"},
         {"25.10.2026 02:30:00 C:\\a.exe", "25.10.2026 03:00:00 C:\\b.exe"}},
        {"a date a week ahead: one wake a day", false,
         {2026, 12, 16, 10, 0, 0},
         {"C:\\a.exe|08:00:00|D24.12.2026|"},
         true, 48,
         {"16.12.2026 10:01:03", "17.12.2026 00:00:00", "18.12.2026 00:00:00"},
         {}},
        {"scheduling off: only the re-arm of the start-up", false,
         {2026, 12, 14, 9, 0, 0},
         {"C:\\a.exe|10:00:00|2|"},
         false, 24,
         {"14.12.2026 09:01:03"},
         {}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        SleepRig rig;
        rig.clock.germanZone = c.germanZone;
        rig.clock.fixedOffsetMinutes = 60;
        rig.clock.set(c.start.year, c.start.month, c.start.day, c.start.hour, c.start.minute, c.start.second);
        rig.startWith(c.tasks);
        rig.scheduler.setActive(c.active);
        rig.sleep.sleep();
        EXPECT_FALSE(rig.planerTicking.running());
        EXPECT_FALSE(rig.aktiviererTicking.running());
        rig.run(c.hours * 3600);
        EXPECT_EQ(rig.wakes, c.wakes);
        EXPECT_EQ(rig.launchTimes(), c.launches);
    }
}

struct EventCase {
    const char* name;
    std::function<void(SleepRig&)> event;
    const char* wake;  // the moment set after the event, "-" for none
};

// Asleep on Wednesday 16.12.2026 at 10:00:20 with the start-up's re-arm done, a
// task at 12:00 and one at 18:00; each event works the wake out again at once.
TEST(PlannerSleep, EveryChangeWorksTheWakeOutAgain) {
    const EventCase cases[] = {
        {"nothing happens", [](SleepRig&) {}, "16.12.2026 12:00:00"},
        {"a task added for the current minute: at once",
         [](SleepRig& rig) { rig.scheduler.addOrApply("C:\\jetzt.exe|10:00:00|4|", false); }, "16.12.2026 10:00:20"},
        {"a task added for 11:00", [](SleepRig& rig) { rig.scheduler.addOrApply("C:\\elf.exe|11:00:00|4|", false); },
         "16.12.2026 11:00:00"},
        {"the 12:00 task moved to 10:30",
         [](SleepRig& rig) {
             rig.scheduler.select(0);
             rig.scheduler.addOrApply("C:\\mittag.exe|10:30:00|4|", true);
         },
         "16.12.2026 10:30:00"},
        {"the 12:00 task deleted",
         [](SleepRig& rig) {
             rig.scheduler.select(0);
             rig.scheduler.deleteSelected();
         },
         "16.12.2026 18:00:00"},
        {"the list emptied: midnight only", [](SleepRig& rig) { rig.scheduler.empty(); }, "17.12.2026 00:00:00"},
        {"a list imported",
         [](SleepRig& rig) {
             rig.files.files["D:\\andere.txt"] = {"C:\\import.exe|10:45:00|1234567|"};
             rig.scheduler.beginImport();
             rig.scheduler.importFrom("D:\\andere.txt");
         },
         "16.12.2026 10:45:00"},
        {"scheduling switched off: no wake at all", [](SleepRig& rig) { rig.scheduler.setActive(false); }, "-"},
        {"switched off and on again",
         [](SleepRig& rig) {
             rig.scheduler.setActive(false);
             rig.scheduler.setActive(true);
         },
         "16.12.2026 12:00:00"},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        SleepRig rig;
        rig.startAsleep({2026, 12, 16, 9, 59, 0}, {"C:\\mittag.exe|12:00:00|4|", "C:\\abend.exe|18:00:00|4|"});
        rig.run(80);  // the start-up's re-arm at 10:00:03
        ASSERT_EQ(wakeText(rig), "16.12.2026 12:00:00");
        c.event(rig);
        EXPECT_EQ(wakeText(rig), c.wake);
    }
}

TEST(PlannerSleep, ATaskAddedForTheCurrentMinuteStartsRightAway) {
    SleepRig rig;
    rig.startAsleep({2026, 12, 16, 9, 58, 0}, {});
    rig.run(140);  // 10:00:20
    rig.scheduler.addOrApply("C:\\jetzt.exe|10:00:00|4|", false);
    rig.run(1);
    EXPECT_EQ(rig.launchTimes(), Lines{"16.12.2026 10:00:20 C:\\jetzt.exe"});
}

// A task added into a slot still disarmed by a start this minute does not
// start (as with a planner ticking every second); the sleep waits for the end
// of the minute rather than waking again and again for it.
TEST(PlannerSleep, AStartTheCheckLeftAloneCostsOneWakeNotOneASecond) {
    SleepRig rig;
    rig.startAsleep({2026, 12, 16, 9, 59, 0}, {"C:\\a.exe|10:00:00|4|"});
    rig.run(70);  // 10:00:10: a started, slot 1 disarmed
    rig.scheduler.empty();  // the flags stay
    rig.scheduler.addOrApply("C:\\b.exe|10:00:00|4|", false);
    const std::size_t wakesBefore = rig.wakes.size();
    rig.run(50);  // to 10:01:00
    EXPECT_EQ(rig.launchTimes(), Lines{"16.12.2026 10:00:00 C:\\a.exe"});
    EXPECT_EQ(rig.wakes.size() - wakesBefore, 1u) << "the check of the new task";
    EXPECT_EQ(wakeText(rig), "16.12.2026 10:01:00");
}

// A time written under another format (here H.mm.ss, read with the user's
// separator) is placed like any other: one wake at its minute.
TEST(PlannerSleep, ATimeInAnotherFormIsPlacedByItsNumbers) {
    SleepRig rig;
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.dottedTime = true;
    rig.clock.longTime.separator = ".";
    rig.clock.set(2026, 12, 16, 9, 58, 0);
    rig.startWith({"C:\\a.exe|10.01.00|4|"});
    rig.run(70);  // the start-up's re-arm done
    rig.sleep.sleep();
    EXPECT_EQ(wakeText(rig), "16.12.2026 10:01:00");
    rig.run(4 * 60);
    EXPECT_EQ(rig.wakes, (Lines{"16.12.2026 10.01.00", "16.12.2026 10.02.02"}));
    EXPECT_EQ(rig.launchTimes(), Lines{"16.12.2026 10.01.00 C:\\a.exe"});
}

// A wake that comes before its moment (the clock was set back meanwhile, or the
// timer ran fast) checks nothing and sets the same moment again.
TEST(PlannerSleep, WokenEarlySleepsOnToTheSameMoment) {
    SleepRig rig;
    rig.startAsleep({2026, 12, 16, 11, 0, 0}, {"C:\\a.exe|12:00:00|4|"});
    rig.run(70);
    const long long planned = *rig.wake.at;
    rig.clock.utc = planned - 1;
    rig.wake.at.reset();
    rig.sleep.woken();
    EXPECT_TRUE(rig.shell.launches.empty());
    ASSERT_TRUE(rig.wake.at);
    EXPECT_EQ(*rig.wake.at, planned);
}

// Shown again, the window's planner checks at once and ticks every second; the
// re-arm countdown picks up the ticks it rested through.
TEST(PlannerSleep, AwakeAgainTheTimersTickAndTheCountdownGoesOn) {
    SleepRig rig;
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.set(2026, 12, 16, 9, 59, 50);
    rig.startWith({"C:\\a.exe|10:00:00|4|"});
    rig.run(20);  // started at 10:00:00, the counter runs
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    const int counted = rig.scheduler.planner().rearmCounter();
    rig.sleep.sleep();
    rig.run(30);
    EXPECT_EQ(rig.scheduler.planner().rearmCounter(), counted) << "no Aktivierer tick while asleep";
    rig.sleep.awaken();
    EXPECT_EQ(rig.scheduler.planner().rearmCounter(), counted + 30);
    EXPECT_TRUE(rig.planerTicking.running());
    EXPECT_TRUE(rig.aktiviererTicking.running());
    EXPECT_FALSE(rig.wake.at);
    rig.run(tasks::Planner::kRearmTicks - (counted + 30));
    EXPECT_TRUE(rig.aktiviererTicking.running());
    rig.run(1);
    EXPECT_FALSE(rig.aktiviererTicking.running()) << "re-armed 62 seconds after the start";
}

// What a second-by-second planner and a sleeping one start must be the same,
// also when the clock is set, the zone changes or the computer sleeps.
struct Scenario {
    const char* name;
    bool germanZone;
    Now start;
    Lines tasks;
    long long secondsBefore;  // run before the change
    long long suspended;      // the computer sleeps this long, and the change comes meanwhile
    long long utcJump;        // the clock set by hand
    int offsetAfter;          // the zone afterwards (fixed zone only)
    long long secondsAfter;
    Lines mustStart, mustNotStart;  // files, checked beside the comparison
};

// What the window tells its planner: the rig falls asleep at once, the clock is set, the computer sleeps.
template <class AnyRig>
struct Hooks {
    std::function<void(AnyRig&)> asleep, clockSet, suspending, resumed;
};

template <class AnyRig>
Lines playScenario(const Scenario& s, const Hooks<AnyRig>& hooks) {
    AnyRig rig;
    rig.clock.germanZone = s.germanZone;
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.set(s.start.year, s.start.month, s.start.day, s.start.hour, s.start.minute, s.start.second);
    rig.startWith(s.tasks);
    hooks.asleep(rig);
    rig.run(s.secondsBefore);
    if (s.suspended) {
        hooks.suspending(rig);
        rig.clock.utc += s.suspended;
    }
    const bool changed = s.utcJump != 0 || s.offsetAfter != 60;
    rig.clock.utc += s.utcJump;
    rig.clock.fixedOffsetMinutes = s.offsetAfter;
    if (s.suspended) hooks.resumed(rig);
    if (changed) hooks.clockSet(rig);
    rig.run(s.secondsAfter);
    return rig.launchTimes();
}

TEST(PlannerSleep, StartsWhatThePlannerTickingEverySecondStarts) {
    const Lines monday = {"C:\\a1000.exe|10:00:00|2|", "C:\\a1020.exe|10:20:00|2|", "C:\\a1159.exe|11:59:00|2|",
                          "C:\\a1230.exe|12:30:00|2|", "C:\\a1300.exe|13:00:00|2|", "C:\\a1415.exe|14:15:00|2|"};
    const Lines sunday = {"C:\\w0159.exe|01:59:00|1|", "C:\\w0200.exe|02:00:00|1|", "C:\\w0230.exe|02:30:00|1|",
                          "C:\\w0259.exe|02:59:00|1|", "C:\\w0300.exe|03:00:00|1|", "C:\\w0400.exe|04:00:00|17|",
                          "C:\\d0230.exe|02:30:00|D29.03.2026|", "C:\\e0230.exe|02:30:00|D25.10.2026|"};
    const Lines sundayAfterTwo(sunday.begin() + 1, sunday.end());  // a long sleep before the jump
    const Scenario scenarios[] = {
        {"spring night, asleep from midnight to the jump", true, {2026, 3, 28, 23, 0, 0}, sundayAfterTwo, 6 * 3600,
         0, 0, 60, 0, {"C:\\w0230.exe", "C:\\d0230.exe"}, {}},
        {"spring night", true, {2026, 3, 28, 23, 0, 0}, sunday, 6 * 3600, 0, 0, 60, 0,
         {"C:\\w0230.exe", "C:\\d0230.exe"}, {}},
        {"autumn night", true, {2026, 10, 24, 23, 0, 0}, sunday, 7 * 3600, 0, 0, 60, 0,
         {"C:\\w0230.exe", "C:\\e0230.exe"}, {}},
        {"suspended over the spring jump: nothing made up", true, {2026, 3, 29, 1, 0, 0}, sunday, 1800, 3600, 0,
         60, 3600, {"C:\\w0400.exe"}, {"C:\\w0230.exe", "C:\\d0230.exe"}},
        {"clock set by hand over the spring jump: nothing made up", true, {2026, 3, 29, 1, 0, 0}, sunday, 1800, 0,
         3600, 60, 3 * 3600, {"C:\\w0400.exe"}, {"C:\\w0230.exe", "C:\\d0230.exe"}},
        {"clock set back ten minutes", false, {2026, 12, 14, 9, 59, 0}, monday, 390, 0, -600, 60, 5 * 3600,
         {"C:\\a1020.exe"}, {}},
        {"clock set forward two hours", false, {2026, 12, 14, 9, 59, 0}, monday, 390, 0, 7200, 60, 3 * 3600,
         {"C:\\a1230.exe"}, {"C:\\a1020.exe"}},
        {"zone two hours further east: made up", false, {2026, 12, 14, 9, 59, 0}, monday, 390, 0, 0, 180,
         3 * 3600, {"C:\\a1020.exe", "C:\\a1159.exe"}, {}},
        {"zone four hours further east: too far", false, {2026, 12, 14, 9, 59, 0}, monday, 390, 0, 0, 300,
         3 * 3600, {"C:\\a1415.exe"}, {"C:\\a1020.exe"}},
        {"zone one hour further west", false, {2026, 12, 14, 9, 59, 0}, monday, 390, 0, 0, 0, 5 * 3600,
         {"C:\\a1020.exe"}, {}},
        {"suspended an hour while the zone moved east", false, {2026, 12, 14, 9, 59, 0}, monday, 390, 3600, 0,
         180, 3 * 3600, {"C:\\a1415.exe"}, {"C:\\a1020.exe", "C:\\a1159.exe"}},
    };
    const auto nothing = [](auto&) {};
    const Hooks<Rig> ticking{nothing, nothing, nothing, nothing};
    const Hooks<SleepRig> sleeping{
        [](SleepRig& rig) { rig.sleep.sleep(); },
        [](SleepRig& rig) {
            rig.sleep.clockChanged();
            rig.makeUp.watchFromNow();
        },
        [](SleepRig& rig) { rig.makeUp.suspending(); },
        [](SleepRig& rig) {
            rig.makeUp.resumed();
            rig.sleep.resumed();
        }};
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        const Lines expected = playScenario(s, ticking);
        EXPECT_EQ(playScenario(s, sleeping), expected);
        const auto started = [&](const std::string& file) {
            for (const std::string& launch : expected)
                if (launch.size() >= file.size() && launch.compare(launch.size() - file.size(), file.size(), file) == 0)
                    return true;
            return false;
        };
        for (const std::string& file : s.mustStart) EXPECT_TRUE(started(file)) << file;
        for (const std::string& file : s.mustNotStart) EXPECT_FALSE(started(file)) << file;
    }
}

// A planner that had no reading yet when it fell asleep (switched on again
// while hidden, or started hidden) still makes up what a jump of the clock's
// zone passes over, as the planner ticking every second does.
struct FirstReadingCase {
    const char* name;
    bool germanZone;
    Now start;
    Lines tasks;
    long long offAfter;   // seconds until "Deaktivieren", -1: never
    long long onAfter;    // seconds more until "Aktivieren"
    long long zoneAfter;  // seconds more until the zone is moved to `offsetAfter` (fixed zone only), -1: never
    int offsetAfter;
    long long hours;
    Lines launches;
};

template <class AnyRig>
Lines playFirstReading(const FirstReadingCase& c, bool makeUpOption, bool asleep) {
    AnyRig rig;
    rig.clock.germanZone = c.germanZone;
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.set(c.start.year, c.start.month, c.start.day, c.start.hour, c.start.minute, c.start.second);
    if constexpr (std::is_same_v<AnyRig, SleepRig>)
        rig.startWith(c.tasks, makeUpOption);
    else
        rig.startWith(c.tasks);
    const auto changed = [&] {
        if constexpr (std::is_same_v<AnyRig, SleepRig>) {
            rig.sleep.clockChanged();
            rig.makeUp.watchFromNow();
        }
    };
    if constexpr (std::is_same_v<AnyRig, SleepRig>)
        if (asleep) rig.sleep.sleep();
    long long left = c.hours * 3600;
    if (c.offAfter >= 0) {
        rig.run(c.offAfter);
        rig.scheduler.setActive(false);
        rig.run(c.onAfter);
        rig.scheduler.setActive(true);
        left -= c.offAfter + c.onAfter;
    }
    if (c.zoneAfter >= 0) {
        rig.run(c.zoneAfter);
        rig.clock.fixedOffsetMinutes = c.offsetAfter;
        changed();
        left -= c.zoneAfter;
    }
    rig.run(left);
    return rig.launchTimes();
}

TEST(PlannerSleep, WithoutAnEarlierReadingAJumpIsStillMadeUp) {
    const FirstReadingCase cases[] = {
        {"switched off Saturday 23:30, on again Sunday 01:00 before the spring jump", true,
         {2026, 3, 28, 23, 0, 0}, {"C:\\a.exe|02:30:00|1234567|"}, 1800, 5400, -1, 0, 6,
         {"29.03.2026 03:00:00 C:\\a.exe"}},
        {"switched off and on again, then the zone moves two hours east", false, {2026, 12, 14, 9, 58, 0},
         {"C:\\a1020.exe|10:20:00|2|", "C:\\a1159.exe|11:59:00|2|", "C:\\a1300.exe|13:00:00|2|"}, 60, 60, 300,
         180, 4, {"14.12.2026 12:05:00 C:\\a1020.exe", "14.12.2026 12:05:00 C:\\a1159.exe",
                  "14.12.2026 13:00:00 C:\\a1300.exe"}},
        {"started in the last minute before the spring jump", true, {2026, 3, 29, 1, 59, 30},
         {"C:\\a.exe|02:30:00|1234567|"}, -1, 0, -1, 0, 3, {"29.03.2026 03:00:00 C:\\a.exe"}},
    };
    for (const FirstReadingCase& c : cases) {
        for (const bool option : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (option ? ", Nachholen 1" : ", Nachholen 0"));
            EXPECT_EQ(playFirstReading<Rig>(c, option, false), c.launches) << "ticking";
            EXPECT_EQ(playFirstReading<SleepRig>(c, option, true), c.launches) << "asleep";
        }
    }
}

}  // namespace
