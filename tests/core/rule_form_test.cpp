// The rule dialog's choices: what rule each gives, that a rule reads back into the
// same choices, the next starts it shows, the messages for what cannot be, and the
// rules written by hand that the dialog must leave alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tasks/rules/rule_form.h"
#include "tasks/time/local_time.h"

namespace {

using tasks::MonthDayChoice;
using tasks::RuleChoices;
using tasks::RuleFrequency;

const long long kDec16 = tasks::daysFromCivil(2026, 12, 16);  // a Wednesday
constexpr std::uint8_t kMoFr = 0x1F, kMo = 0x01;

RuleChoices choices(RuleFrequency frequency, int interval) {
    RuleChoices c = tasks::newRuleChoices(kDec16);
    c.frequency = frequency;
    c.interval = interval;
    return c;
}
RuleChoices withDays(RuleChoices c, std::uint8_t days) {
    c.weekdays = days;
    return c;
}
RuleChoices withWindow(RuleChoices c, int from, int to) {
    c.window = true;
    c.fromHour = from;
    c.toHour = to;
    return c;
}
RuleChoices onMonthDay(RuleChoices c, int day) {
    c.monthDay = MonthDayChoice::DayOfMonth;
    c.dayOfMonth = day;
    return c;
}
RuleChoices onLastDay(RuleChoices c) {
    c.monthDay = MonthDayChoice::LastDay;
    return c;
}
RuleChoices onOrdinal(RuleChoices c, int ordinal, int weekday) {
    c.monthDay = MonthDayChoice::OrdinalWeekday;
    c.ordinal = ordinal;
    c.ordinalWeekday = weekday;
    return c;
}
RuleChoices until(RuleChoices c, int year, int month, int day) {
    c.lastDay = tasks::daysFromCivil(year, month, day);
    return c;
}
RuleChoices from(RuleChoices c, int year, int month, int day) {
    c.firstDay = tasks::daysFromCivil(year, month, day);
    return c;
}

std::string ruleText(const RuleChoices& c, int startMinute) {
    const tasks::BuiltRule built = tasks::buildRule(c, startMinute);
    return built.rule ? tasks::formatRecurrenceRule(*built.rule) : "error: " + built.error;
}

long long minuteAt(int year, int month, int day, int hour, int minute) {
    return tasks::daysFromCivil(year, month, day) * 1440 + hour * 60 + minute;
}

// Choices -> rule text -> parse -> choices: the same choices, and the text the parser reads.
TEST(RuleForm, ChoicesBecomeTheRuleTextAndReadBackUnchanged) {
    const struct {
        RuleChoices choices;
        const char* text;
    } cases[] = {
        {withWindow(withDays(choices(RuleFrequency::Minutely, 15), kMoFr), 8, 17),
         "FREQ=MINUTELY;INTERVAL=15;BYHOUR=8,9,10,11,12,13,14,15,16,17;BYDAY=MO,TU,WE,TH,FR;DTSTART=20261216"},
        {choices(RuleFrequency::Minutely, 1), "FREQ=MINUTELY;DTSTART=20261216"},
        {withWindow(choices(RuleFrequency::Hourly, 3), 2, 2), "FREQ=HOURLY;INTERVAL=3;BYHOUR=2;DTSTART=20261216"},
        {withWindow(choices(RuleFrequency::Hourly, 1), 22, 23), "FREQ=HOURLY;BYHOUR=22,23;DTSTART=20261216"},
        {choices(RuleFrequency::Daily, 1), "FREQ=DAILY;DTSTART=20261216"},
        {withDays(choices(RuleFrequency::Daily, 2), 0x60), "FREQ=DAILY;INTERVAL=2;BYDAY=SA,SU;DTSTART=20261216"},
        {withDays(choices(RuleFrequency::Weekly, 2), kMo), "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;DTSTART=20261216"},
        {choices(RuleFrequency::Weekly, 1), "FREQ=WEEKLY;DTSTART=20261216"},
        {onMonthDay(choices(RuleFrequency::Monthly, 1), 1), "FREQ=MONTHLY;BYMONTHDAY=1;DTSTART=20261216"},
        {onMonthDay(choices(RuleFrequency::Monthly, 1), 28), "FREQ=MONTHLY;BYMONTHDAY=28;DTSTART=20261216"},
        // The 31st every 12 months from January, the 30th every other month from January: no month lacks it.
        {onMonthDay(from(choices(RuleFrequency::Monthly, 12), 2027, 1, 1), 31),
         "FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=31;DTSTART=20270101"},
        {onMonthDay(from(choices(RuleFrequency::Monthly, 2), 2027, 1, 1), 30),
         "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=30;DTSTART=20270101"},
        {onLastDay(choices(RuleFrequency::Monthly, 1)), "FREQ=MONTHLY;BYMONTHDAY=-1;DTSTART=20261216"},
        {onOrdinal(choices(RuleFrequency::Monthly, 1), 1, 0), "FREQ=MONTHLY;BYDAY=1MO;DTSTART=20261216"},
        {onOrdinal(choices(RuleFrequency::Monthly, 3), 4, 6), "FREQ=MONTHLY;INTERVAL=3;BYDAY=4SU;DTSTART=20261216"},
        {onOrdinal(choices(RuleFrequency::Monthly, 1), tasks::kLastOrdinal, 4),
         "FREQ=MONTHLY;BYDAY=-1FR;DTSTART=20261216"},
        {until(choices(RuleFrequency::Daily, 999), 2027, 1, 31),
         "FREQ=DAILY;INTERVAL=999;UNTIL=20270131T235959;DTSTART=20261216"},
        {until(choices(RuleFrequency::Daily, 1), 2026, 12, 16), "FREQ=DAILY;UNTIL=20261216T235959;DTSTART=20261216"},
    };
    for (const auto& c : cases) {
        const std::string text = ruleText(c.choices, 8 * 60);
        EXPECT_EQ(text, c.text);
        const std::optional<tasks::RecurrenceRule> parsed = tasks::parseRecurrenceRule(text, 8 * 60);
        ASSERT_TRUE(parsed) << text;
        const std::optional<RuleChoices> back = tasks::choicesFromRule(*parsed);
        ASSERT_TRUE(back) << text;
        EXPECT_TRUE(*back == c.choices) << text;
        EXPECT_EQ(ruleText(*back, 8 * 60), text);
    }
}

// The next five starts, counted by hand on the calendar.
TEST(RuleForm, NextStartsAreTheRulesOwn) {
    const struct {
        const char* rule;
        int startMinute;
        long long fromMinute;
        std::vector<long long> starts;
    } cases[] = {
        // Every 15 minutes 08:00-17:59 Mo-Fr, from Friday 17:40: the last of Friday, then Monday morning.
        {"FREQ=MINUTELY;INTERVAL=15;BYHOUR=8,9,10,11,12,13,14,15,16,17;BYDAY=MO,TU,WE,TH,FR;DTSTART=20261216",
         8 * 60,
         minuteAt(2026, 12, 18, 17, 40),
         {minuteAt(2026, 12, 18, 17, 45), minuteAt(2026, 12, 21, 8, 0), minuteAt(2026, 12, 21, 8, 15),
          minuteAt(2026, 12, 21, 8, 30), minuteAt(2026, 12, 21, 8, 45)}},
        // Every other Monday from Monday 14 December, just after its start.
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;DTSTART=20261214",
         8 * 60,
         minuteAt(2026, 12, 14, 9, 0),
         {minuteAt(2026, 12, 28, 8, 0), minuteAt(2027, 1, 11, 8, 0), minuteAt(2027, 1, 25, 8, 0),
          minuteAt(2027, 2, 8, 8, 0), minuteAt(2027, 2, 22, 8, 0)}},
        // The last Friday of each month.
        {"FREQ=MONTHLY;BYDAY=-1FR;DTSTART=20261216",
         8 * 60,
         minuteAt(2026, 12, 16, 0, 0),
         {minuteAt(2026, 12, 25, 8, 0), minuteAt(2027, 1, 29, 8, 0), minuteAt(2027, 2, 26, 8, 0),
          minuteAt(2027, 3, 26, 8, 0), minuteAt(2027, 4, 30, 8, 0)}},
        // The last day at 23:00 up to and with 28 February: three starts, the end day's included.
        {"FREQ=MONTHLY;BYMONTHDAY=-1;UNTIL=20270228T235959;DTSTART=20261216",
         23 * 60,
         minuteAt(2026, 12, 1, 0, 0),
         {minuteAt(2026, 12, 31, 23, 0), minuteAt(2027, 1, 31, 23, 0), minuteAt(2027, 2, 28, 23, 0)}},
        // Every 3 hours 09:00-17:59 from 09:30: the steps fall on the same hours each day.
        {"FREQ=HOURLY;INTERVAL=3;BYHOUR=9,10,11,12,13,14,15,16,17;DTSTART=20261216",
         9 * 60 + 30,
         minuteAt(2026, 12, 16, 0, 0),
         {minuteAt(2026, 12, 16, 9, 30), minuteAt(2026, 12, 16, 12, 30), minuteAt(2026, 12, 16, 15, 30),
          minuteAt(2026, 12, 17, 9, 30), minuteAt(2026, 12, 17, 12, 30)}},
    };
    for (const auto& c : cases) {
        const std::optional<tasks::RecurrenceRule> rule = tasks::parseRecurrenceRule(c.rule, c.startMinute);
        ASSERT_TRUE(rule) << c.rule;
        EXPECT_EQ(tasks::nextStarts(*rule, c.fromMinute, 5), c.starts) << c.rule;
    }
}

// What cannot be gets a German message and no rule, never a line that says something else.
TEST(RuleForm, ChoicesThatCannotBeGetAMessage) {
    const struct {
        RuleChoices choices;
        const char* message;
    } cases[] = {
        {choices(RuleFrequency::Daily, 0), "Bitte gib bei „alle“ eine Zahl von 1 bis 999 ein."},
        {choices(RuleFrequency::Minutely, 1000), "Bitte gib bei „alle“ eine Zahl von 1 bis 999 ein."},
        {onMonthDay(choices(RuleFrequency::Monthly, 1), 31),
         "Den 31. gibt es nicht in jedem Monat dieser Regel, dort liefe die Aufgabe nicht. "
         "Bitte wähle „am letzten Tag“ oder einen früheren Tag."},
        {onMonthDay(from(choices(RuleFrequency::Monthly, 12), 2027, 2, 1), 29),  // every February
         "Den 29. gibt es nicht in jedem Monat dieser Regel, dort liefe die Aufgabe nicht. "
         "Bitte wähle „am letzten Tag“ oder einen früheren Tag."},
        {onMonthDay(choices(RuleFrequency::Monthly, 1), 0), "Bitte gib als Tag des Monats eine Zahl von 1 bis 31 ein."},
        {onMonthDay(choices(RuleFrequency::Monthly, 1), 32), "Bitte gib als Tag des Monats eine Zahl von 1 bis 31 ein."},
        {withWindow(choices(RuleFrequency::Minutely, 15), 18, 8),
         "Das Zeitfenster muss vor seinem Ende beginnen („von“ nicht nach „bis“)."},
        {until(choices(RuleFrequency::Daily, 1), 2026, 12, 15), "Das Enddatum liegt vor dem ersten Tag."},
        // Every 120 minutes from 08:00 within 09:00-09:59: the steps never meet the window.
        {withWindow(choices(RuleFrequency::Minutely, 120), 9, 9), "Nach dieser Regel startet die Aufgabe nie."},
    };
    for (const auto& c : cases) {
        const tasks::BuiltRule built = tasks::buildRule(c.choices, 8 * 60);
        EXPECT_FALSE(built.rule) << c.message;
        EXPECT_EQ(built.error, c.message);
    }
    // On the end day the start at 08:00 still comes: the end is that day's end.
    EXPECT_TRUE(tasks::buildRule(until(choices(RuleFrequency::Daily, 1), 2026, 12, 16), 8 * 60).rule);
}

// A rule written by hand that the choices cannot say is not read into something else.
TEST(RuleForm, RulesTheDialogCannotShowAreReportedNotChanged) {
    const char* notShown[] = {
        "FREQ=HOURLY;BYMINUTE=0,30;DTSTART=20261216",
        "FREQ=MINUTELY;INTERVAL=15;BYHOUR=8,10;DTSTART=20261216",  // hours with a gap
        "FREQ=DAILY;BYHOUR=8;DTSTART=20261216",                    // hours of a daily rule
        "FREQ=DAILY;UNTIL=20270131T120000;DTSTART=20261216",       // an end within a day
        "FREQ=MONTHLY;BYMONTHDAY=1,15;DTSTART=20261216",
        "FREQ=MONTHLY;BYMONTHDAY=1,-1;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=MO;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=1MO,3MO;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=1MO,-1FR;DTSTART=20261216",
        "FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=1;DTSTART=20261216",
        "FREQ=WEEKLY;BYMONTHDAY=1;DTSTART=20261216",
    };
    for (const char* text : notShown) {
        const std::optional<tasks::RecurrenceRule> rule = tasks::parseRecurrenceRule(text, 8 * 60);
        ASSERT_TRUE(rule) << text;
        EXPECT_FALSE(tasks::choicesFromRule(*rule)) << text;
    }
    // A monthly rule without a day starts on the first day's day of the month: shown as that day, same starts.
    const tasks::RecurrenceRule bare = *tasks::parseRecurrenceRule("FREQ=MONTHLY;DTSTART=20261216", 8 * 60);
    const std::optional<RuleChoices> shown = tasks::choicesFromRule(bare);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->dayOfMonth, 16);
    const tasks::BuiltRule rebuilt = tasks::buildRule(*shown, 8 * 60);
    ASSERT_TRUE(rebuilt.rule);
    const long long start = minuteAt(2026, 12, 1, 0, 0);
    EXPECT_EQ(tasks::nextStarts(*rebuilt.rule, start, 5), tasks::nextStarts(bare, start, 5));
}

}  // namespace
