/*
 * Converts between the dialog's RuleChoices and a RecurrenceRule in both directions. buildRule
 * first runs checkChoices, whose first failing check supplies the German message, then fills the
 * rule from the choices and rejects a rule for which firstStartFrom finds no start.
 * choicesFromRule goes the other way and returns none for any combination of rule fields the
 * choices cannot hold. nextStarts lists upcoming starts by calling firstStartFrom again, one
 * minute past each start it found.
 */
#include "tasks/rules/rule_form.h"

#include "tasks/time/local_time.h"

namespace tasks {
namespace {

// Bit 4 of an ordinalWeekdays entry holds "last" and bits 0..3 hold the first to fourth, so
// ordinal n in 1..4 maps to bit n - 1 and kLastOrdinal maps to this bit.
constexpr int kLastOrdinalBit = 4;  // as the rule keeps "-1" among its ordinals
// Bounds for the first and last day: the days of 0001-01-01 and 9999-12-31, the years an
// eight-digit YYYYMMDD date can hold.
const long long kLastDay = daysFromCivil(9999, 12, 31);
const long long kFirstDay = daysFromCivil(1, 1, 1);

// Frequencies whose steps fall within one day; only these take an hour window.
bool withinDay(RuleFrequency frequency) {
    return frequency == RuleFrequency::Minutely || frequency == RuleFrequency::Hourly;
}

// The shortest length, in any year, of a month of the year (February: 28).
int shortestLength(int monthOfYear) {
    // Indexed from 0 for January; callers pass a month index already reduced mod 12.
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[monthOfYear];
}

// A day of the month that some month of the rule lacks (the 31st every month, the
// 30th every other month from January) would skip that month without a word.
bool everyMonthHasDay(long long firstDay, int interval, int dayOfMonth) {
    int year, month, day;
    civilFromDays(firstDay, year, month, day);
    // Month indices repeat with a period that divides 12, so twelve steps reach every month the
    // rule can land on. Example: interval 2 from January visits Jan, Mar, May, Jul, Sep and Nov;
    // day 31 fails at September (30), while day 30 passes.
    for (int k = 0; k < 12; ++k)
        if (shortestLength((month - 1 + k * interval) % 12) < dayOfMonth) return false;
    return true;
}

int singleBit(unsigned long long bits) {
    // bits & (bits - 1) clears the lowest set bit, so it is nonzero when more than one bit is set.
    // Zero or several bits give -1, and exactly one bit gives its index, e.g. 0b1000 gives 3.
    if (bits == 0 || (bits & (bits - 1)) != 0) return -1;
    int bit = 0;
    while (((bits >> bit) & 1u) == 0) ++bit;
    return bit;
}

// Returns the message of the first failing check, or an empty string when all pass; buildRule
// treats the empty string as success. These range checks keep the shifts in buildRule inside their
// fields.
std::string checkChoices(const RuleChoices& c) {
    if (c.interval < 1 || c.interval > kMaxRuleInterval)
        return "Bitte gib bei „alle“ eine Zahl von 1 bis 999 ein.";
    if (c.frequency == RuleFrequency::Monthly) {
        switch (c.monthDay) {
        case MonthDayChoice::DayOfMonth:
            if (c.dayOfMonth < 1 || c.dayOfMonth > 31) return "Bitte gib als Tag des Monats eine Zahl von 1 bis 31 ein.";
            if (!everyMonthHasDay(c.firstDay, c.interval, c.dayOfMonth))
                return "Den " + std::to_string(c.dayOfMonth) +
                       ". gibt es nicht in jedem Monat dieser Regel, dort liefe die Aufgabe nicht. "
                       "Bitte wähle „am letzten Tag“ oder einen früheren Tag.";
            break;
        case MonthDayChoice::OrdinalWeekday:
            if (c.ordinal < 1 || c.ordinal > kLastOrdinal || c.ordinalWeekday < 0 || c.ordinalWeekday > 6)
                return "Bitte wähle, am wievielten Wochentag des Monats die Aufgabe starten soll.";
            break;
        case MonthDayChoice::LastDay: break;
        }
    }
    // Checked only when the window applies. A fromHour above 23 or a toHour below 0 is caught by
    // fromHour > toHour together with the other two bounds.
    if (withinDay(c.frequency) && c.window &&
        (c.fromHour < 0 || c.toHour > 23 || c.fromHour > c.toHour))
        return "Das Zeitfenster muss vor seinem Ende beginnen („von“ nicht nach „bis“).";
    if (c.firstDay < kFirstDay || c.firstDay > kLastDay) return "Der erste Tag ist kein gültiges Datum.";
    if (c.lastDay && *c.lastDay < c.firstDay) return "Das Enddatum liegt vor dem ersten Tag.";
    if (c.lastDay && *c.lastDay > kLastDay) return "Das Enddatum ist kein gültiges Datum.";
    return "";
}

}  // namespace

// Compares every field, lastDay as an optional, so an absent end differs from any day.
bool RuleChoices::operator==(const RuleChoices& o) const {
    return frequency == o.frequency && interval == o.interval && weekdays == o.weekdays && monthDay == o.monthDay &&
           dayOfMonth == o.dayOfMonth && ordinal == o.ordinal && ordinalWeekday == o.ordinalWeekday &&
           window == o.window && fromHour == o.fromHour && toHour == o.toHour && firstDay == o.firstDay &&
           lastDay == o.lastDay;
}

// All other fields keep the struct's defaults: daily, interval 1, no weekdays, no window and no
// last day.
RuleChoices newRuleChoices(long long today) {
    RuleChoices choices;
    choices.firstDay = today;
    return choices;
}

BuiltRule buildRule(const RuleChoices& c, int startMinuteOfDay) {
    BuiltRule built;
    built.error = checkChoices(c);
    if (!built.error.empty()) return built;
    RecurrenceRule rule;
    rule.frequency = c.frequency;
    rule.interval = c.interval;
    rule.firstDay = c.firstDay;
    rule.startMinuteOfDay = startMinuteOfDay;
    if (c.frequency == RuleFrequency::Monthly) {
        switch (c.monthDay) {
        case MonthDayChoice::DayOfMonth: rule.monthDays = 1u << c.dayOfMonth; break;
        case MonthDayChoice::LastDay: rule.lastMonthDay = true; break;
        case MonthDayChoice::OrdinalWeekday:
            rule.ordinalWeekdays[c.ordinalWeekday] =
                static_cast<std::uint8_t>(1u << (c.ordinal == kLastOrdinal ? kLastOrdinalBit : c.ordinal - 1));
            break;
        }
    } else {
        // Masking drops bit 7, so only Monday..Sunday reach the rule.
        rule.weekdays = c.weekdays & 0x7Fu;
    }
    // Sets the bits fromHour..toHour inclusive; e.g. 8..17 sets ten bits.
    if (withinDay(c.frequency) && c.window)
        for (int hour = c.fromHour; hour <= c.toHour; ++hour) rule.hours |= 1u << hour;
    // The end is the last second of lastDay: day N gives N*86400 + 86399, the form choicesFromRule
    // checks for when reading it back.
    if (c.lastDay) rule.untilSecond = *c.lastDay * 86400 + 86399;
    // Searched from DTSTART at the line's time. Choices that pass every check can still allow no
    // start, e.g. a weekly Monday rule whose first day is a Tuesday and whose last day is the next
    // day.
    if (!firstStartFrom(rule, rule.firstMinute())) {
        built.error = "Nach dieser Regel startet die Aufgabe nie.";
        return built;
    }
    built.rule = rule;
    return built;
}

std::optional<RuleChoices> choicesFromRule(const RecurrenceRule& rule) {
    // Starts from the defaults, so any field the rule does not set keeps its default value.
    RuleChoices c = newRuleChoices(rule.firstDay);
    c.frequency = rule.frequency;
    c.interval = rule.interval;
    // The dialog has no minute choice, so any BYMINUTE makes the rule unshowable.
    if (rule.minutes != 0) return std::nullopt;
    if (rule.hours != 0) {
        if (!withinDay(rule.frequency)) return std::nullopt;
        // The hours must form one unbroken run: from is the lowest set bit, and to grows while the
        // next bit is set. Example: hours 8, 9, 10 and 14 give from 8 and to 10, but bits remain
        // above 11, so the result is none.
        int from = 0;
        while (((rule.hours >> from) & 1u) == 0) ++from;
        int to = from;
        while (to < 23 && ((rule.hours >> (to + 1)) & 1u)) ++to;
        if ((rule.hours >> (to + 1)) != 0) return std::nullopt;  // hours with a gap: no window
        c.window = true;
        c.fromHour = from;
        c.toHour = to;
    }
    if (rule.untilSecond) {
        // Only an end at the last second of a day maps to lastDay, so untilSecond + 1 must be a
        // multiple of 86400; floorDiv keeps this right for days before 1970.
        if (floorDiv(*rule.untilSecond + 1, 86400) * 86400 != *rule.untilSecond + 1) return std::nullopt;
        c.lastDay = floorDiv(*rule.untilSecond, 86400);
    }
    // Counts the weekdays that carry ordinals and keeps the last such weekday with its single
    // ordinal bit, or -1 when that weekday has several.
    int ordinalWeekday = -1, ordinalBit = -1, ordinalCount = 0;
    for (int w = 0; w < 7; ++w)
        if (rule.ordinalWeekdays[w] != 0) {
            ++ordinalCount;
            ordinalWeekday = w;
            ordinalBit = singleBit(rule.ordinalWeekdays[w]);
        }
    if (rule.frequency != RuleFrequency::Monthly) {
        // Month days or ordinal weekdays have no place in the choices of non-monthly rules.
        if (rule.anyMonthDay() || ordinalCount != 0) return std::nullopt;
        c.weekdays = rule.weekdays;
        return c;
    }
    if (rule.weekdays != 0) return std::nullopt;
    const int monthDay = singleBit(rule.monthDays);
    // kinds counts which of the three month-day forms are present. The dialog holds exactly one
    // form with one value, so two forms, two ordinal weekdays, several days or several ordinals of
    // one weekday all give none.
    const int kinds = (rule.monthDays != 0) + rule.lastMonthDay + (ordinalCount != 0);
    if (kinds > 1 || ordinalCount > 1 || (rule.monthDays != 0 && monthDay < 0) || (ordinalCount == 1 && ordinalBit < 0))
        return std::nullopt;
    if (rule.lastMonthDay) {
        c.monthDay = MonthDayChoice::LastDay;
    } else if (ordinalCount == 1) {
        c.monthDay = MonthDayChoice::OrdinalWeekday;
        // Bit 4 maps back to kLastOrdinal, and bits 0..3 map to ordinals 1..4.
        c.ordinal = ordinalBit == kLastOrdinalBit ? kLastOrdinal : ordinalBit + 1;
        c.ordinalWeekday = ordinalWeekday;
    } else {
        // Without a day the month's start falls on the first day's day of the month.
        int year, month, day;
        civilFromDays(rule.firstDay, year, month, day);
        c.dayOfMonth = monthDay > 0 ? monthDay : day;
    }
    return c;
}

std::vector<long long> nextStarts(const RecurrenceRule& rule, long long fromMinute, int count) {
    std::vector<long long> starts;
    // Each search after the first starts one minute past the previous start. A none from
    // firstStartFrom ends the list early, and a count of 0 or less gives an empty list.
    for (std::optional<long long> next = firstStartFrom(rule, fromMinute);
         next && static_cast<int>(starts.size()) < count; next = firstStartFrom(rule, *next + 1))
        starts.push_back(*next);
    return starts;
}

}  // namespace tasks
