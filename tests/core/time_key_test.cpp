// The time key: "HH:MM" from the stored time read with the user's format, and the
// planner comparing it with the reading's own numbers in a 12-hour locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/time/time_key.h"

using fakes::Rig;
using Lines = std::vector<std::string>;

namespace {

const tasks::TimeFormat kGerman{":", "", ""};   // HH:mm:ss
const tasks::TimeFormat kUnitedStates{":", "AM", "PM"};  // h:mm:ss tt
const tasks::TimeFormat kFinnish{".", "", ""};  // H.mm.ss: no leading zero, another separator
const tasks::TimeFormat kKorean{":", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"};  // tt h:mm:ss

struct KeyCase {
    const char* name;
    const tasks::TimeFormat& format;
    const char* stored;
    const char* key;
};

const KeyCase kKeyCases[] = {
    // German lists keep exactly the keys they always had.
    {"German evening", kGerman, "22:15:00", "22:15"},
    {"German morning", kGerman, "08:00:00", "08:00"},
    {"German midnight", kGerman, "00:00:00", "00:00"},
    // en-US: morning and evening no longer share a key, and no key ends in a separator.
    {"en-US morning", kUnitedStates, "10:00:00 AM", "10:00"},
    {"en-US evening", kUnitedStates, "10:00:00 PM", "22:00"},
    {"en-US single-digit hour", kUnitedStates, "9:05:00 AM", "09:05"},
    {"en-US midnight", kUnitedStates, "12:00:00 AM", "00:00"},
    {"en-US noon", kUnitedStates, "12:30:00 PM", "12:30"},
    {"en-US designator in lower case", kUnitedStates, "11:59:59 pm", "23:59"},
    // The designator in front, as some 12-hour locales write it.
    {"designator first", kKorean, "\xEC\x98\xA4\xED\x9B\x84 3:07:00", "15:07"},
    // A format without leading zero and with its own separator.
    {"no leading zero", kFinnish, "9.05.00", "09:05"},
    {"no leading zero, evening", kFinnish, "21.30.00", "21:30"},
    // Lines stored under another format: read where the user's format can, else cut to five characters.
    {"German line, en-US user", kUnitedStates, "22:15:00", "22:15"},
    {"en-US line, German user", kGerman, "10:00:00 PM", "10:00"},
    {"German line, Finnish user", kFinnish, "22:15:00", "22:15"},
    {"Finnish line, German user", kGerman, "9.05.00", "9.05."},
    // Nothing that is no time of day becomes a key of one.
    {"hour 13 with a designator", kUnitedStates, "13:00:00 PM", "13:00"},
    {"hour 24", kGerman, "24:00:00", "24:00"},
    {"minute 60", kGerman, "10:60:00", "10:60"},
    {"text", kGerman, "Mittag", "Mitta"},
    {"empty", kGerman, "", ""},
};

TEST(TimeKey, FromTheStoredTimeInTheUsersFormat) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tasks::timeKeyOf(c.stored, c.format), c.key);
    }
}

TEST(TimeKey, ReadBackOnlyInItsOwnShape) {
    int hour = -1, minute = -1;
    EXPECT_TRUE(tasks::readTimeKey("09:05", hour, minute));
    EXPECT_EQ(hour, 9);
    EXPECT_EQ(minute, 5);
    EXPECT_TRUE(tasks::readTimeKey(tasks::timeKey(23, 59), hour, minute));
    EXPECT_EQ(hour * 60 + minute, 23 * 60 + 59);
    for (const char* other : {"9:05:", "9.05.", "24:00", "10:60", "1000", "10:0", ""})
        EXPECT_FALSE(tasks::readTimeKey(other, hour, minute)) << other;
}

// 2026-12-14 is a Monday.
TEST(TimeKey, MorningTaskOfA12HourLocaleStartsInTheMorningOnly) {
    Rig rig;
    rig.clock.longTime = kUnitedStates;
    rig.startWith({"C:\\morgens.exe|10:00:00 AM|2|", "C:\\abends.exe|10:00:00 PM|2|", "C:\\frueh.exe|9:05:00 AM|2|"});
    EXPECT_EQ(rig.view.shown, (Lines{"C:\\morgens.exe > 10:00 Uhr > Mo ", "C:\\abends.exe > 22:00 Uhr > Mo ",
                                     "C:\\frueh.exe > 09:05 Uhr > Mo "}));
    rig.clock.set(2026, 12, 14, 0, 0, 0);
    rig.run(86400);
    EXPECT_EQ(rig.launchTimes(), (Lines{"14.12.2026 9:05:00 AM C:\\frueh.exe", "14.12.2026 10:00:00 AM C:\\morgens.exe",
                                         "14.12.2026 10:00:00 PM C:\\abends.exe"}));
    EXPECT_EQ(rig.scheduler.table()[0].timeKey, "23:59");
}

}  // namespace
