#pragma once
// A rule task's date field: "RRULE:" and an iCalendar recurrence rule of a small
// subset (FREQ MINUTELY..MONTHLY, INTERVAL, BYDAY, BYMONTHDAY, BYHOUR, BYMINUTE,
// UNTIL, and our DTSTART=YYYYMMDD), in local wall time, the week starting on
// Monday. Its meaning is that of python-dateutil's rrule with dtstart = DTSTART
// at the line's time; one evaluator below answers every question about it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tasks {

// What marks a dated task's date as a rule.
inline constexpr std::string_view kRulePrefix = "RRULE:";

enum class RuleFrequency : std::uint8_t { Minutely, Hourly, Daily, Weekly, Monthly };

struct RecurrenceRule {
    RuleFrequency frequency = RuleFrequency::Daily;
    int interval = 1;
    // Weekdays Monday = bit 0 .. Sunday = bit 6, as given without an ordinal.
    std::uint8_t weekdays = 0;
    // Per weekday (Monday first) the ordinals given in a month: bit 0..3 the
    // first to fourth, bit 4 the last.
    std::uint8_t ordinalWeekdays[7] = {};
    std::uint32_t monthDays = 0;  // bit d for day d of the month (1..31)
    bool lastMonthDay = false;    // BYMONTHDAY=-1
    std::uint32_t hours = 0;      // bit h, empty when not given
    std::uint64_t minutes = 0;    // bit m, empty when not given
    long long firstDay = 0;       // DTSTART, days since 1970
    std::optional<long long> untilSecond;  // wall-clock seconds since 1970, inclusive
    // The line's time, minutes after midnight: the time of DTSTART.
    int startMinuteOfDay = 0;

    bool anyWeekday() const;
    bool anyMonthDay() const { return monthDays != 0 || lastMonthDay; }
    // DTSTART at the line's time, as a wall-clock minute count since 1970.
    long long firstMinute() const { return firstDay * 1440 + startMinuteOfDay; }
};

// True when the date field of a dated task holds a rule (valid or not).
bool isRuleText(std::string_view date);

// The rule after "RRULE:", with the line's time; none when anything in it is
// outside the subset: an unknown or repeated part, a value out of range, a date that cannot be.
std::optional<RecurrenceRule> parseRecurrenceRule(std::string_view rule, int startMinuteOfDay);

// The first start at or after the wall-clock minute `fromMinute` (minutes since
// 1970); none when the rule starts no more (its end passed, or it never can).
std::optional<long long> firstStartFrom(const RecurrenceRule& rule, long long fromMinute);

// Whether `minute` is a start of the rule; the same answer as firstStartFrom(rule, minute) == minute.
bool startsAt(const RecurrenceRule& rule, long long minute);

// Writes a rule back in the stored form (without "RRULE:"), parts in a fixed order.
std::string formatRecurrenceRule(const RecurrenceRule& rule);

}  // namespace tasks
