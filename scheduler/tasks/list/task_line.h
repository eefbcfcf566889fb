#pragma once
// One task as a line of text: path|time|days|parameters or path|time|Ddate|parameters.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "tasks/ports.h"
#include "tasks/rules/recurrence_rule.h"

namespace tasks {

// The five text fields of one slot of the task table.
struct TaskFields {
    std::string path;
    std::string parameters;
    std::string timeKey;    // "HH:MM" of the stored time (see time_key.h)
    std::string date;       // dated tasks only
    std::string dayDigits;  // "0" for a dated task, else weekday digits 1 = Sunday .. 7 = Saturday
    // A dated task whose date is "RRULE:..." follows this rule; none when the
    // rule is not one this program can follow, and then it never starts.
    std::optional<RecurrenceRule> rule;
};

// Day digits of a dated task.
inline constexpr std::string_view kDatedDigits = "0";

// A dated task: its day digits are exactly "0", as the parse gives them for a "D"
// line. Digits such as "02" are weekdays, the 0 in them no day. The planner, the
// visible list and the editor all ask this, so a line means one thing everywhere.
inline bool isDated(const TaskFields& task) { return task.dayDigits == kDatedDigits; }
// A rule task: the dated form whose date is a rule. An older reader takes it for
// a date that never comes, so it never starts there and the list stays valid.
inline bool isRuleTask(const TaskFields& task) { return isDated(task) && isRuleText(task.date); }

// Parses one list line, its time read with `timeFormat` (by default a 24-hour
// format with colons, as German). Each of the first three fields takes at least
// one character: the search for the '|' that closes a field starts at the field's
// second character. Empty when the line lacks the three separators.
std::optional<TaskFields> parseTaskLine(std::string_view line, const TimeFormat& timeFormat = {});
// The same into an existing slot, reusing its storage; `into` is untouched
// when the line is invalid.
bool parseTaskLine(std::string_view line, TaskFields& into, const TimeFormat& timeFormat);

std::string composeWeekdayLine(std::string_view path, std::string_view time,
                               std::string_view dayDigits, std::string_view parameters);
std::string composeDatedLine(std::string_view path, std::string_view time,
                             std::string_view date, std::string_view parameters);
// A rule task's line: the dated form with "RRULE:" and the rule as its date.
std::string composeRuleLine(std::string_view path, std::string_view time, const RecurrenceRule& rule,
                            std::string_view parameters);

// The seven weekday boxes in window order, Monday first and Sunday last.
using WeekdayBoxes = std::array<bool, 7>;

// Digits of the ticked boxes, Monday first: Monday, Wednesday and Sunday give "241".
std::string dayDigitsFromBoxes(const WeekdayBoxes& mondayFirst);

// The boxes a stored digit string ticks; characters other than 1..7 tick nothing.
WeekdayBoxes boxesFromDayDigits(std::string_view dayDigits);

// "Mo" for the digit 2 .. "So" for 1, as the list names the days; empty for other characters.
std::string_view weekdayAbbreviation(char digit);

// The line shown in the visible list: path cut to 36 characters, time key, day names or date.
std::string renderListLine(const TaskFields& task);
void renderListLine(const TaskFields& task, std::string& into);

// Folder a task runs in: the path up to its last backslash, keeping the
// backslash only right after a drive ("C:\x.exe" runs in "C:\").
std::string workingDirectory(std::string_view path);

}  // namespace tasks
