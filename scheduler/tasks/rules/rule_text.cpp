/*
 * Builds the German description of a RecurrenceRule from its parts. describeRule appends phrases
 * in a fixed order: the frequency, the time window for minutely and hourly rules, the month days,
 * a weekly rule's weekday, the weekdays, the time window for other rules, and the end date. Empty
 * phrases are dropped. The time window comes from asking startsAt about each minute of one day,
 * using a copy of the rule stripped of its day filters and its end.
 */
#include "tasks/rules/rule_text.h"

#include <cstdio>

#include "tasks/time/local_time.h"

namespace tasks {
namespace {

// Monday comes first, matching the bit order of weekdays and ordinalWeekdays; kOrdinals is indexed
// by ordinal bit, with bit 4 meaning last.
constexpr const char* kDayNames[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
constexpr const char* kOrdinals[5] = {"ersten", "zweiten", "dritten", "vierten", "letzten"};
constexpr const char kDash[] = "–";

std::string clock(int minuteOfDay) {
    char text[8];
    // Hours wrap at 24; e.g. 1065 gives "17:45", and the five characters plus terminator fit the
    // buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60 % 24, minuteOfDay % 60);
    return text;
}

// Runs of three or more days as "Mo–Fr", the others one by one: "Mo–Mi, Fr".
std::string weekdayList(unsigned days) {
    std::string text;
    for (int d = 0; d < 7;) {
        if (((days >> d) & 1u) == 0) {
            ++d;
            continue;
        }
        // end is the last day of the run of set bits that starts at d. A run of two is not
        // collapsed: Mo and Di give "Mo, Di", because the loop then visits Di on its own.
        int end = d;
        while (end + 1 < 7 && ((days >> (end + 1)) & 1u)) ++end;
        if (!text.empty()) text += ", ";
        text += kDayNames[d];
        if (end - d >= 2) {
            text.append(kDash).append(kDayNames[end]);
            d = end + 1;
        } else {
            ++d;
        }
    }
    return text;
}

std::string every(int interval, const char* one, const char* many) {
    // Example: 2 with "Wochen" gives "alle 2 Wochen".
    return interval == 1 ? one : "alle " + std::to_string(interval) + " " + many;
}

// The first and last start of a day by the rule's time parts alone (on the
// day after DTSTART, as the steps of a minutely rule fall then), as "08:00–17:45".
std::string timeWindow(const RecurrenceRule& rule) {
    RecurrenceRule times = rule;
    times.weekdays = 0;
    times.monthDays = 0;
    times.lastMonthDay = false;
    for (std::uint8_t& o : times.ordinalWeekdays) o = 0;
    times.untilSecond.reset();
    // Daily and longer rules become daily with interval 1, so the scanned day has starts whatever
    // its date; minutely and hourly rules keep their step, which decides the minutes.
    if (rule.frequency != RuleFrequency::Minutely && rule.frequency != RuleFrequency::Hourly) {
        times.frequency = RuleFrequency::Daily;
        times.interval = 1;
    }
    const long long day = (rule.firstDay + 1) * 1440;
    int first = 0, last = 1439;
    while (first < 1440 && !startsAt(times, day + first)) ++first;
    if (first == 1440) return "";
    while (!startsAt(times, day + last)) --last;
    return first == last ? "um " + clock(first) : clock(first) + kDash + clock(last);
}

std::string monthPart(const RecurrenceRule& rule) {
    std::string text;
    const auto add = [&](const std::string& item) { text += (text.empty() ? "am " : ", ") + item; };
    for (int d = 1; d <= 31; ++d)
        if ((rule.monthDays >> d) & 1u) add(std::to_string(d) + ".");
    if (rule.lastMonthDay) add("letzten Tag");
    // Ordinals are listed by rank first, then by weekday.
    for (int ordinal = 0; ordinal < 5; ++ordinal)
        for (int w = 0; w < 7; ++w)
            if ((rule.ordinalWeekdays[w] >> ordinal) & 1u) add(std::string(kOrdinals[ordinal]) + " " + kDayNames[w]);
    return text;
}

}  // namespace

std::string describeRule(const RecurrenceRule& rule) {
    std::string text;
    const auto append = [&](const std::string& part) {
        if (!part.empty()) text += (text.empty() ? "" : " ") + part;
    };
    int year, month, day;
    civilFromDays(rule.firstDay, year, month, day);
    // Day 0 (1970-01-01) was a Thursday, index 3 with Monday as 0, and % 7 + 7 keeps negative days
    // in range. Example: day 4 gives (4 + 7 + 3) % 7 = 0, Monday.
    const unsigned firstWeekday = static_cast<unsigned>((rule.firstDay % 7 + 7 + 3) % 7);
    switch (rule.frequency) {
    case RuleFrequency::Minutely: append(every(rule.interval, "jede Minute", "Min.")); break;
    case RuleFrequency::Hourly: append(every(rule.interval, "stündlich", "Std.")); break;
    case RuleFrequency::Daily: append(every(rule.interval, "täglich", "Tage")); break;
    case RuleFrequency::Weekly: append(every(rule.interval, "wöchentlich", "Wochen")); break;
    case RuleFrequency::Monthly: append(every(rule.interval, "monatlich", "Monate")); break;
    }
    const bool inDay = rule.frequency == RuleFrequency::Minutely || rule.frequency == RuleFrequency::Hourly;
    if (inDay && (rule.hours != 0 || rule.minutes != 0)) append(timeWindow(rule));
    const bool noDays = !rule.anyWeekday() && !rule.anyMonthDay();
    // A monthly rule without days starts on DTSTART's day of the month, taken from firstDay above.
    if (rule.frequency == RuleFrequency::Monthly && noDays) append("am " + std::to_string(day) + ".");
    append(monthPart(rule));
    if (rule.frequency == RuleFrequency::Weekly && noDays) append(kDayNames[firstWeekday]);
    append(weekdayList(rule.weekdays));
    if (!inDay && (rule.hours != 0 || rule.minutes != 0)) append(timeWindow(rule));
    if (rule.untilSecond) {
        // floorDiv gives the day holding the last allowed second, so an end at 23:59:59 of day N
        // prints as day N, including for days before 1970.
        civilFromDays(floorDiv(*rule.untilSecond, 86400), year, month, day);
        char until[24];
        std::snprintf(until, sizeof until, "bis %02d.%02d.%04d", day, month, year);
        append(until);
    }
    return text;
}

}  // namespace tasks
