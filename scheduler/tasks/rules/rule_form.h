#pragma once
// The rule dialog's choices as plain data, and the way between them and a rule:
// repeat every N minutes, hours, days, weeks or months; the weekdays; for months
// a day of the month, the last day or an ordinal weekday; for minutes and hours a
// window of whole hours; an optional last day; the first day. A rule written by
// hand that these choices cannot say is reported as such, never changed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tasks/rules/recurrence_rule.h"

namespace tasks {

enum class MonthDayChoice : std::uint8_t { DayOfMonth, LastDay, OrdinalWeekday };

// The largest "every N".
inline constexpr int kMaxRuleInterval = 999;
// The ordinal of "am letzten <Wochentag>" among 1..4 for the first to the fourth.
inline constexpr int kLastOrdinal = 5;

struct RuleChoices {
    RuleFrequency frequency = RuleFrequency::Daily;
    int interval = 1;
    // Minutes, hours, days and weeks: Monday = bit 0 .. Sunday = bit 6; none = every day
    // (for weeks: the first day's weekday).
    std::uint8_t weekdays = 0;
    // Months only.
    MonthDayChoice monthDay = MonthDayChoice::DayOfMonth;
    int dayOfMonth = 1;      // 1..31
    int ordinal = 1;         // 1..4, or kLastOrdinal
    int ordinalWeekday = 0;  // Monday = 0 .. Sunday = 6
    // Minutes and hours only: the starts fall in the hours fromHour..toHour (the
    // whole of toHour, up to its minute 59), as BYHOUR can say it.
    bool window = false;
    int fromHour = 8, toHour = 17;
    long long firstDay = 0;              // DTSTART, days since 1970
    std::optional<long long> lastDay;    // the last day a start may fall on, inclusive

    bool operator==(const RuleChoices& other) const;
    bool operator!=(const RuleChoices& other) const { return !(*this == other); }
};

// The default for a new rule: every day from `today`.
RuleChoices newRuleChoices(long long today);

// The rule the choices say, or a German message saying what is wrong with them.
struct BuiltRule {
    std::optional<RecurrenceRule> rule;
    std::string error;
};
BuiltRule buildRule(const RuleChoices& choices, int startMinuteOfDay);

// The choices that say exactly this rule (building them gives the rule back);
// none when the dialog cannot show it (a BYMINUTE list, hours that are no window ...).
std::optional<RuleChoices> choicesFromRule(const RecurrenceRule& rule);

// Said when a rule cannot be shown in the dialog.
inline constexpr const char kRuleNotShownText[] =
    "Diese Regel kann im Dialog nicht gezeigt werden. Sie bleibt unverändert, solange du keine neue anlegst.";

// The next `count` starts from the wall-clock minute `fromMinute` on (fewer when the rule ends).
std::vector<long long> nextStarts(const RecurrenceRule& rule, long long fromMinute, int count);

}  // namespace tasks
