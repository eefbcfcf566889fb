// The planner over simulated minutes and days: when tasks fire, how often,
// in which order, and when their slots are armed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"

using fakes::Rig;
using Lines = std::vector<std::string>;

namespace {

// 2026-12-14 is a Monday.
void mondayAt(Rig& rig, int hour, int minute, int second) { rig.clock.set(2026, 12, 14, hour, minute, second); }

TEST(Planner, WeekdayTaskFiresOnceOnEachMatchingDayOverAWeek) {
    Rig rig;
    rig.startWith({"C:\\Tools\\backup.exe|22:15:00|26|/q"});
    mondayAt(rig, 0, 0, 0);
    rig.run(7 * 86400LL);
    EXPECT_EQ(rig.launchTimes(), (Lines{"14.12.2026 22:15:00 C:\\Tools\\backup.exe",
                                         "18.12.2026 22:15:00 C:\\Tools\\backup.exe"}));
    const fakes::Launch& first = rig.shell.launches.at(0);
    EXPECT_EQ(first.parameters, "/q");
    EXPECT_EQ(first.directory, "C:\\Tools");
}

TEST(Planner, RepeatedDigitsFireOnce) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|222|"});
    mondayAt(rig, 9, 59, 30);
    rig.run(120);
    EXPECT_EQ(rig.shell.launches.size(), 1u);
    EXPECT_EQ(rig.shell.launches[0].directory, "C:\\");
}

TEST(Planner, TasksDueInTheSameMinuteFireInOneTickInListOrder) {
    Rig rig;
    rig.startWith({"C:\\b.exe|10:00:00|2|", "C:\\other.exe|11:00:00|2|", "C:\\a.exe|10:00:00|2|"});
    mondayAt(rig, 10, 0, 0);
    rig.second();
    EXPECT_EQ(rig.launchTimes(), (Lines{"14.12.2026 10:00:00 C:\\b.exe", "14.12.2026 10:00:00 C:\\a.exe"}));
}

TEST(Planner, TaskFirstSeenMidMinuteStillFiresInThatMinute) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|2|"});
    mondayAt(rig, 10, 0, 42);
    rig.second();
    EXPECT_EQ(rig.launchTimes(), Lines{"14.12.2026 10:00:42 C:\\a.exe"});
}

TEST(Planner, DatedTaskFiresOnceOnItsDate) {
    Rig rig;
    rig.startWith({"C:\\x.exe|08:00:00|D15.12.2026|", "C:\\y.exe|08:00:00|D15.12.2025|"});
    mondayAt(rig, 0, 0, 0);
    rig.run(3 * 86400LL);
    EXPECT_EQ(rig.launchTimes(), Lines{"15.12.2026 08:00:00 C:\\x.exe"});
    EXPECT_EQ(rig.scheduler.lines().size(), 2u) << "a dated task stays in the list";
}

TEST(Planner, StoppedPlannerFiresNothingAndCatchesNothingUp) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|2|"});
    rig.scheduler.setActive(false);
    mondayAt(rig, 9, 59, 0);
    rig.run(120);
    rig.scheduler.setActive(true);
    rig.run(120);
    EXPECT_TRUE(rig.shell.launches.empty());
}

TEST(Planner, EmptyListLeavesTheClockSlotAlone) {
    Rig rig;
    rig.startWith({});
    mondayAt(rig, 10, 0, 0);
    rig.second();
    EXPECT_EQ(rig.scheduler.table()[0].timeKey, "");
}

TEST(Planner, InvalidDayDigitsNeverFire) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|x0|", "C:\\b.exe|10:00:00|01|"});
    mondayAt(rig, 10, 0, 0);
    rig.run(60);
    EXPECT_TRUE(rig.shell.launches.empty());
}

// Whether a line is a dated task is one rule for the planner, the visible list
// and the editor: a hand-edited "02" is a Monday task in all three, not a date.
TEST(Planner, DatedOrWeekdayIsOneReadingForPlannerListAndEditor) {
    struct Case {
        const char* dayField;
        bool dated;
        const char* dayText;
        bool mondayBox;
        bool firesOnMonday;
    };
    const Case cases[] = {
        {"D14.12.2026", true, "Datum: 14.12.2026", false, true},
        {"02", false, "Mo ", true, true},
        {"2", false, "Mo ", true, true},
        {"20", false, "Mo ", true, true},
        {"01", false, "So ", false, false},
        // Without its D the single 0 still reads as a date, one that is empty and never comes.
        {"0", true, "Datum: ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayField);
        const std::string line = std::string("C:\\a.exe|10:00:00|") + c.dayField + "|";
        const auto task = tasks::parseTaskLine(line);
        ASSERT_TRUE(task);
        EXPECT_EQ(tasks::isDated(*task), c.dated);
        EXPECT_EQ(tasks::renderListLine(*task), std::string("C:\\a.exe > 10:00 Uhr > ") + c.dayText);
        EXPECT_EQ(tasks::boxesFromDayDigits(task->dayDigits)[0], c.mondayBox);
        Rig rig;
        rig.startWith({line});
        mondayAt(rig, 10, 0, 0);
        rig.run(60);
        EXPECT_EQ(rig.shell.launches.size(), c.firesOnMonday ? 1u : 0u);
    }
}

// The re-arm countdown: 62 Aktivierer ticks after the latest launch.
TEST(Rearm, SlotIsArmedAgainOnThe62ndTickAfterTheLaunch) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|2|"});
    mondayAt(rig, 9, 58, 0);
    rig.run(120);  // the start-up countdown has run out and stopped Aktivierer
    EXPECT_FALSE(rig.aktivierer.running());
    rig.second();  // 10:00:00 fires
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    EXPECT_FALSE(rig.scheduler.table().armed(1));
    EXPECT_TRUE(rig.aktivierer.running());
    rig.run(60);  // the launch second carried the first re-arm tick
    EXPECT_FALSE(rig.scheduler.table().armed(1)) << "still disarmed after 61 ticks";
    rig.run(1);
    EXPECT_TRUE(rig.scheduler.table().armed(1));
    EXPECT_FALSE(rig.aktivierer.running());
    EXPECT_EQ(rig.shell.launches.size(), 1u) << "the minute has passed before the re-arm";
}

TEST(Rearm, FirstRearmAfterStartUpIsOnThe63rdTick) {
    Rig rig;
    rig.startWith({"C:\\a.exe|23:00:00|2|"});
    mondayAt(rig, 10, 0, 0);
    rig.run(62);
    EXPECT_TRUE(rig.aktivierer.running());
    EXPECT_EQ(rig.scheduler.planner().rearmCounter(), 62);
    rig.run(1);
    EXPECT_FALSE(rig.aktivierer.running());
}

TEST(Rearm, EveryLaunchRestartsTheCountdown) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|2|", "C:\\b.exe|10:01:00|2|"});
    mondayAt(rig, 10, 0, 0);
    rig.run(60);  // a fires at 10:00:00; b at 10:01:00 restarts the count
    rig.run(1);
    ASSERT_EQ(rig.shell.launches.size(), 2u);
    rig.run(60);  // 62 ticks after a, 61 after b
    EXPECT_FALSE(rig.scheduler.table().armed(1)) << "the re-arm waits for the latest launch";
    rig.run(1);
    EXPECT_TRUE(rig.scheduler.table().armed(1));
    EXPECT_TRUE(rig.scheduler.table().armed(2));
}

TEST(Rearm, TaskAddedForTheCurrentMinuteFiresOnTheNextTick) {
    Rig rig;
    rig.startWith({});
    mondayAt(rig, 10, 0, 20);
    rig.run(3);
    rig.scheduler.addOrApply("C:\\neu.exe|10:00:00|2|", false);
    rig.second();
    EXPECT_EQ(rig.launchTimes(), Lines{"14.12.2026 10:00:23 C:\\neu.exe"});
}

TEST(Rearm, AppliedEditReArmsItsSlot) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|2|"});
    mondayAt(rig, 10, 0, 0);
    rig.second();
    rig.scheduler.select(0);
    rig.scheduler.addOrApply("C:\\a.exe|10:00:00|2|/again", true);
    rig.second();
    ASSERT_EQ(rig.shell.launches.size(), 2u);
    EXPECT_EQ(rig.shell.launches[1].parameters, "/again");
}

// A line taken out of the list and put back is, to the user, the task that
// started: it does not start again for its minute, whichever way it left and came back.
TEST(Rearm, LineTakenOutAndPutBackDoesNotStartAgain) {
    const std::string task = "C:\\a.exe|10:00:00|2|";
    const struct {
        const char* name;
        void (*change)(Rig&, const std::string&);
    } cases[] = {
        {"deleted and added",
         [](Rig& rig, const std::string& line) {
             rig.scheduler.select(0);
             rig.scheduler.deleteSelected();
             rig.scheduler.addOrApply(line, false);
         }},
        {"replaced and added",
         [](Rig& rig, const std::string& line) {
             rig.scheduler.select(0);
             rig.scheduler.addOrApply("C:\\b.exe|11:00:00|2|", true);
             rig.scheduler.addOrApply(line, false);
         }},
        {"emptied and imported",
         [](Rig& rig, const std::string& line) {
             rig.scheduler.empty();
             rig.files.files["D:\\l.txt"] = {line};
             rig.scheduler.beginImport();
             rig.scheduler.importFrom("D:\\l.txt");
         }},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.startWith({task});
        mondayAt(rig, 10, 0, 0);
        rig.second();
        c.change(rig, task);
        rig.run(30);
        EXPECT_EQ(rig.launchTimes(), Lines{"14.12.2026 10:00:00 C:\\a.exe"}) << c.name;
    }
}

// A fired task that slides into the slot of a deleted earlier task keeps its
// disarmed flag and does not start a second time in the same minute.
TEST(Rearm, DeleteMovesTheFlagsOfLaterTasksDown) {
    Rig rig;
    rig.startWith({"C:\\later.exe|11:00:00|2|", "C:\\now.exe|10:00:00|2|"});
    mondayAt(rig, 10, 0, 0);
    rig.second();
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    rig.scheduler.select(0);
    rig.scheduler.deleteSelected();
    rig.run(30);
    EXPECT_EQ(rig.shell.launches.size(), 1u);
}

// A slot disarmed beyond the end of a shortened list is armed by the next
// re-arm too, so a task added there later fires.
TEST(Rearm, ReArmCoversSlotsBeyondTheList) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|2|", "C:\\b.exe|10:00:00|2|"});
    mondayAt(rig, 10, 0, 0);
    rig.second();
    ASSERT_EQ(rig.shell.launches.size(), 2u);
    rig.scheduler.empty();  // the flags of slots 1 and 2 stay disarmed
    rig.run(62);            // re-arm while the list is empty
    rig.scheduler.addOrApply("C:\\c.exe|10:01:00|2|", false);
    rig.second();
    EXPECT_EQ(rig.launchTimes().back(), "14.12.2026 10:01:03 C:\\c.exe");
}

// Import arms every slot; an unchanged line is still the task that started
// this minute, a changed one is a new task.
TEST(Rearm, ImportArmsEverySlot) {
    Rig rig;
    rig.startWith({"C:\\a.exe|10:00:00|2|", "C:\\b.exe|10:00:00|2|"});
    mondayAt(rig, 10, 0, 0);
    rig.second();
    rig.files.files["D:\\l.txt"] = {"C:\\a.exe|10:00:00|2|", "C:\\b.exe|10:00:00|2|/neu"};
    rig.scheduler.beginImport();
    rig.scheduler.importFrom("D:\\l.txt");
    EXPECT_TRUE(rig.scheduler.table().armed(1));
    rig.second();
    EXPECT_EQ(rig.launchTimes(), (Lines{"14.12.2026 10:00:00 C:\\a.exe", "14.12.2026 10:00:00 C:\\b.exe",
                                         "14.12.2026 10:00:01 C:\\b.exe"}));
}

TEST(Planner, Slot300FiresLikeSlot1) {
    Rig rig;
    Lines lines(299, "C:\\idle.exe|23:00:00|1|");
    lines.push_back("C:\\last.exe|10:00:00|2|");
    rig.startWith(lines);
    mondayAt(rig, 10, 0, 0);
    rig.run(2);
    EXPECT_EQ(rig.launchTimes(), Lines{"14.12.2026 10:00:00 C:\\last.exe"});
}

}  // namespace
