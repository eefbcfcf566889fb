/*
 * Converts task lines between the stored path|time|days|parameters form, the parsed TaskFields and
 * the text of the visible list. Parsing finds all three closing bars first, reads the time through
 * timeKeyOf and, for a third field starting with 'D', keeps the date and parses a rule when the
 * date is rule text. Composing joins four fields with bars, and rule lines go through the dated
 * form. Rendering cuts the path and rule text by characters rather than bytes, using the UTF-8
 * helpers.
 */
#include "tasks/list/task_line.h"

#include "tasks/rules/rule_text.h"
#include "tasks/time/time_key.h"
#include "tasks/list/utf8_text.h"

namespace tasks {

namespace {

// Counted with characterCount, so a path of multibyte characters is cut at the same visible length
// as a plain one.
constexpr std::size_t kDisplayPathLength = 36;

// Weekday digit of each box, Monday first (1 = Sunday .. 7 = Saturday).
constexpr std::string_view kBoxDigits = "2345671";

// Position of the '|' that closes the field starting at `fieldStart`; the
// search begins at the field's second character.
std::size_t closingBar(std::string_view line, std::size_t fieldStart) {
    // For fieldStart 0 on "|x|..." the search starts at index 1 and finds the bar at 2, so the
    // path is "|x".
    return line.find('|', fieldStart + 1);
}

// A long path or rule text: its first 36 characters and "...".
void appendShortened(std::string& line, std::string_view text) {
    // A 40-character path shows as its first 36 characters and "...", 39 in all; one of exactly 36
    // shows unchanged.
    if (characterCount(text) <= kDisplayPathLength)
        line += text;
    else
        line.append(leadingCharacters(text, kDisplayPathLength)).append("...");
}

}  // namespace

// Follows the 1 = Sunday numbering of dayDigits; '0', the dated marker, falls to the empty
// default, which the rendering skips.
std::string_view weekdayAbbreviation(char digit) {
    switch (digit) {
        case '1': return "So";
        case '2': return "Mo";
        case '3': return "Di";
        case '4': return "Mi";
        case '5': return "Do";
        case '6': return "Fr";
        case '7': return "Sa";
        default: return "";
    }
}

namespace {

std::string joinFields(std::string_view path, std::string_view time, std::string_view third,
                       std::string_view parameters) {
    std::string line;
    // Three bars join the four fields, hence the + 3.
    line.reserve(path.size() + time.size() + third.size() + parameters.size() + 3);
    line.append(path).append("|").append(time).append("|").append(third).append("|").append(parameters);
    return line;
}

}  // namespace

std::optional<TaskFields> parseTaskLine(std::string_view line, const TimeFormat& timeFormat) {
    TaskFields task;
    // On failure the optional is empty, so no half-filled TaskFields is returned.
    if (!parseTaskLine(line, task, timeFormat)) return std::nullopt;
    return task;
}

bool parseTaskLine(std::string_view line, TaskFields& task, const TimeFormat& timeFormat) {
    // All three bars are found before any field is written, which is what leaves `task` untouched
    // when the line is invalid.
    const std::size_t first = closingBar(line, 0);
    if (first == std::string_view::npos) return false;
    const std::size_t second = closingBar(line, first + 1);
    if (second == std::string_view::npos) return false;
    const std::size_t third = closingBar(line, second + 1);
    if (third == std::string_view::npos) return false;

    task.path = line.substr(0, first);
    task.timeKey = timeKeyOf(line.substr(first + 1, second - first - 1), timeFormat);
    // Safe to index: third was searched from second + 2, so second + 1 lies inside the line and
    // belongs to the third field.
    if (line[second + 1] == 'D') {
        task.date = line.substr(second + 2, third - second - 2);
        task.dayDigits = kDatedDigits;
        // The slot may be reused from an earlier line, so an old rule is dropped before a new one
        // is parsed.
        task.rule.reset();
        int hour = 0, minute = 0;
        // The rule gets the start minute of the day: a time key "07:30" gives 7 * 60 + 30 = 450.
        // When the time key cannot be read, rule stays empty.
        if (isRuleText(task.date) && readTimeKey(task.timeKey, hour, minute))
            task.rule = parseRecurrenceRule(std::string_view(task.date).substr(kRulePrefix.size()), hour * 60 + minute);
    } else {
        // Clearing matters when a reused slot held a dated or rule task before.
        task.date.clear();
        task.rule.reset();
        // The digits are kept as written; characters other than 1..7 are ignored later by the
        // boxes and by the list text.
        task.dayDigits = line.substr(second + 1, third - second - 1);
    }
    // Everything after the third bar, so the parameters may hold '|' themselves.
    task.parameters = line.substr(third + 1);
    return true;
}

std::string composeWeekdayLine(std::string_view path, std::string_view time,
                               std::string_view dayDigits, std::string_view parameters) {
    return joinFields(path, time, dayDigits, parameters);
}

std::string composeDatedLine(std::string_view path, std::string_view time, std::string_view date,
                             std::string_view parameters) {
    // The date follows the 'D' directly, which is how the parse takes it off at second + 2.
    return joinFields(path, time, std::string("D").append(date), parameters);
}

std::string composeRuleLine(std::string_view path, std::string_view time, const RecurrenceRule& rule,
                            std::string_view parameters) {
    // With kRulePrefix in front, isRuleText recognises the date as a rule when the line is read
    // back.
    return composeDatedLine(path, time, std::string(kRulePrefix) + formatRecurrenceRule(rule), parameters);
}

std::string dayDigitsFromBoxes(const WeekdayBoxes& mondayFirst) {
    std::string digits;
    // Box i gives kBoxDigits[i]: Tuesday and Saturday alone (boxes 1 and 5) give "37".
    for (std::size_t i = 0; i < mondayFirst.size(); ++i)
        if (mondayFirst[i]) digits += kBoxDigits[i];
    return digits;
}

WeekdayBoxes boxesFromDayDigits(std::string_view dayDigits) {
    WeekdayBoxes boxes{};
    for (char digit : dayDigits) {
        // The digit's position in kBoxDigits is its box: '1' sits at 6, Sunday's box; a repeated
        // digit ticks the same box again.
        const std::size_t box = kBoxDigits.find(digit);
        if (box != std::string_view::npos) boxes[box] = true;
    }
    return boxes;
}

std::string renderListLine(const TaskFields& task) {
    std::string line;
    renderListLine(task, line);
    return line;
}

void renderListLine(const TaskFields& task, std::string& line) {
    // Cleared rather than replaced, so the caller's string keeps its storage.
    line.clear();
    appendShortened(line, task.path);
    line.append(" > ").append(task.timeKey).append(" Uhr > ");
    // Checked before isDated because every rule task is also dated; a rule that could not be
    // parsed shows kInvalidRuleText.
    if (isRuleTask(task)) {
        appendShortened(line, task.rule ? describeRule(*task.rule) : kInvalidRuleText);
    } else if (isDated(task)) {
        line.append("Datum: ").append(task.date);
    } else {
        for (char digit : task.dayDigits) {
            const std::string_view name = weekdayAbbreviation(digit);
            // Each name is followed by a space, so a weekday line ends with one; unknown digits
            // add nothing.
            if (!name.empty()) line.append(name).append(" ");
        }
    }
}

// Only backslashes separate folders: "C:\a\x.exe" gives "C:\a", and "x.exe" gives an empty folder.
std::string workingDirectory(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string_view::npos) return std::string();
    // slash > 0 keeps path[slash - 1] in range: "\x.exe" has its backslash at 0 and gives an empty
    // folder.
    const bool afterDrive = slash > 0 && path[slash - 1] == ':';
    return std::string(path.substr(0, afterDrive ? slash + 1 : slash));
}

}  // namespace tasks
