/*
 * Turns a launch outcome into one line of the launch history, and reads such a line back into a
 * HistoryEntry. historyEntryOf first reduces an outcome to what a line can hold, and historyLine
 * writes from that entry. parseHistoryLine reads field by field, after the optional kind and event
 * markers, and gives the same entry back. outcomeOf turns an entry into an outcome that writes the
 * same line again. The parse gives nullopt as soon as a field is missing or has the wrong form.
 */
#include "tasks/history/history_line.h"

#include <algorithm>

namespace tasks {
namespace {

// Fields are joined by this. fieldText turns every "|" into "/" in the fields before the
// parameters, so there the separator only ever stands between fields.
constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kStarted = "gestartet";
constexpr std::string_view kNotStarted = "nicht gestartet: ";

// Links a start kind to the marker field written after the time. The parse tries these in order
// and takes the first one that a separator follows.
struct Marker {
    StartKind kind;
    std::string_view text;
};
// A scheduled start has no marker: its lines look as they always did.
constexpr Marker kMarkers[] = {{StartKind::ByHand, "von Hand"}, {StartKind::MadeUp, "nachgeholt"}};

// substr(0, n) on a shorter text gives the whole text, so a prefix longer than the text does not
// throw and just compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// What became of a start after the open, after the kind's marker.
struct EventMarker {
    OutcomeEvent event;
    std::string_view text;
};
constexpr EventMarker kEventMarkers[] = {{OutcomeEvent::End, "beendet"}, {OutcomeEvent::NoAnswer, "keine Antwort"}};
constexpr std::string_view kCode = "Code ";
constexpr std::string_view kAfter = " nach ";

// Written in the result field of a "keine Antwort" line. The parse accepts any text there, so this
// wording can change and old lines stay readable.
std::string noAnswerText() {
    return "die Shell hat nach " + std::to_string(kShellAnswerSeconds) + " Sekunden nicht geantwortet";
}

// Digits only, and none too many for the value: a number read back is the number written.
template <typename Number>
bool readNumber(std::string_view text, Number& value) {
    // No 18-digit number can overflow the unsigned long long, so the limit stops the loop from
    // overflowing. The cast back then rejects a value the target type cannot hold, such as an exit
    // code beyond unsigned long's range.
    if (text.empty() || text.size() > 18) return false;
    unsigned long long result = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        result = result * 10 + static_cast<unsigned long long>(c - '0');
    }
    value = static_cast<Number>(result);
    return static_cast<unsigned long long>(value) == result;
}

std::optional<long long> readDuration(std::string_view text) {
    // The text must be exactly "H:MM:SS": two digits after the first colon, a colon, two more
    // digits and nothing after. For "1:00:00", the first colon is at 1 and the length is 7, which
    // gives 3600.
    const std::size_t firstColon = text.find(':');
    if (firstColon == std::string_view::npos || text.size() != firstColon + 6 || text[firstColon + 3] != ':')
        return std::nullopt;
    long long hours = 0;
    int minutes = 0, seconds = 0;
    if (!readNumber(text.substr(0, firstColon), hours) || !readNumber(text.substr(firstColon + 1, 2), minutes) ||
        !readNumber(text.substr(firstColon + 4, 2), seconds) || minutes > 59 || seconds > 59)
        return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

// "Code <n> nach <H:MM:SS>" into `entry`; false when the text is not of that form.
bool readEndResult(std::string_view text, HistoryEntry& entry) {
    // "Code 2 nach 1:00:00" gives exitCode 2 and runSeconds 3600. When this returns false, entry
    // may already hold the exit code.
    if (!startsWith(text, kCode)) return false;
    text.remove_prefix(kCode.size());
    const std::size_t after = text.find(kAfter);
    if (after == std::string_view::npos || !readNumber(text.substr(0, after), entry.exitCode)) return false;
    const std::optional<long long> duration = readDuration(text.substr(after + kAfter.size()));
    if (!duration) return false;
    entry.runSeconds = *duration;
    return true;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A run of line breaks, with the blanks around it, becomes one space: a system
// text of several lines is still one history line.
std::string oneLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    // "a \r\n\tb" becomes "a b". A break at the very end leaves one trailing space.
    for (std::size_t at = 0; at < text.size();) {
        if (!isLineBreak(text[at])) {
            result += text[at++];
            continue;
        }
        while (!result.empty() && isBlank(result.back())) result.pop_back();
        while (at < text.size() && (isLineBreak(text[at]) || isBlank(text[at]))) ++at;
        result += ' ';
    }
    return result;
}

// A field before the parameters: one line, and no "|" that a reader could take for a separator.
std::string fieldText(std::string_view text) {
    std::string field = oneLine(text);
    std::replace(field.begin(), field.end(), '|', '/');
    return field;
}

}  // namespace

bool HistoryEntry::operator==(const HistoryEntry& other) const {
    return date == other.date && time == other.time && kind == other.kind && started == other.started &&
           reason == other.reason && file == other.file && parameters == other.parameters &&
           event == other.event && exitCode == other.exitCode && runSeconds == other.runSeconds;
}

HistoryEntry historyEntryOf(const LaunchOutcome& outcome) {
    HistoryEntry entry;
    // Split where a reader splits, so that a line read back gives this entry exactly.
    const std::string when = fieldText(outcome.requested.date) + " " + fieldText(outcome.requested.time);
    const std::size_t space = when.find(' ');
    entry.date = when.substr(0, space);
    entry.time = when.substr(space + 1);
    entry.kind = outcome.kind;
    entry.started = outcome.started;
    if (!outcome.started) entry.reason = fieldText(outcome.reason);
    entry.file = fieldText(outcome.file);
    // Parameters may keep "|": they are the last field, and the parse takes everything after the
    // path's separator.
    entry.parameters = oneLine(outcome.parameters);
    entry.event = outcome.event;
    if (entry.event != OutcomeEvent::Start) {
        entry.started = true;  // only a start that came back or is still in the shell has these lines
        entry.reason.clear();
    }
    if (entry.event == OutcomeEvent::End) {
        entry.exitCode = outcome.exitCode;
        // A negative run time is stored as 0, the same way durationText would show it.
        entry.runSeconds = outcome.runSeconds < 0 ? 0 : outcome.runSeconds;
    }
    return entry;
}

// Only the fields a line holds are copied, so watch stays 0.
LaunchOutcome outcomeOf(const HistoryEntry& entry) {
    LaunchOutcome outcome;
    outcome.requested.date = entry.date;
    outcome.requested.time = entry.time;
    outcome.file = entry.file;
    outcome.parameters = entry.parameters;
    outcome.started = entry.started;
    outcome.reason = entry.reason;
    outcome.kind = entry.kind;
    outcome.event = entry.event;
    outcome.exitCode = entry.exitCode;
    outcome.runSeconds = entry.runSeconds;
    return outcome;
}

std::string durationText(long long seconds) {
    if (seconds < 0) seconds = 0;
    const auto twoDigits = [](long long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    // 3725 seconds gives "1:02:05". Hours are not padded and have no upper bound.
    return std::to_string(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

std::string endResultText(unsigned long exitCode, long long runSeconds) {
    return std::string(kCode) + std::to_string(exitCode) + std::string(kAfter) + durationText(runSeconds);
}

std::string historyLine(const LaunchOutcome& outcome) {
    const HistoryEntry entry = historyEntryOf(outcome);
    std::string line = entry.date + " " + entry.time;
    // A start by hand that failed gives "15.12.2026 08:00 | von Hand | nicht gestartet: <reason> |
    // <path> | <parameters>". Empty parameters leave the line ending in " | ".
    for (const Marker& marker : kMarkers)
        if (marker.kind == entry.kind) (line += kSeparator) += marker.text;
    for (const EventMarker& marker : kEventMarkers)
        if (marker.event == entry.event) (line += kSeparator) += marker.text;
    line += kSeparator;
    if (entry.event == OutcomeEvent::End)
        line += endResultText(entry.exitCode, entry.runSeconds);
    else if (entry.event == OutcomeEvent::NoAnswer)
        line += noAnswerText();
    else if (entry.started)
        line += kStarted;
    else
        (line += kNotStarted) += entry.reason;
    return line + std::string(kSeparator) + entry.file + std::string(kSeparator) + entry.parameters;
}

std::optional<HistoryEntry> parseHistoryLine(std::string_view line) {
    HistoryEntry entry;
    // Date and time are the text before the first separator, split at their first space. If that
    // text has no space, the line is not a history line.
    std::size_t cut = line.find(kSeparator);
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view when = line.substr(0, cut);
    const std::size_t space = when.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    entry.date = when.substr(0, space);
    entry.time = when.substr(space + 1);
    std::string_view rest = line.substr(cut + kSeparator.size());

    // The kind marker and then the event marker are each optional, and each counts only when a
    // separator follows it. Without them, the kind stays Scheduled and the event stays Start.
    for (const Marker& marker : kMarkers) {
        if (startsWith(rest, marker.text) && startsWith(rest.substr(marker.text.size()), kSeparator)) {
            entry.kind = marker.kind;
            rest.remove_prefix(marker.text.size() + kSeparator.size());
            break;
        }
    }

    for (const EventMarker& marker : kEventMarkers) {
        if (startsWith(rest, marker.text) && startsWith(rest.substr(marker.text.size()), kSeparator)) {
            entry.event = marker.event;
            entry.started = true;
            rest.remove_prefix(marker.text.size() + kSeparator.size());
            break;
        }
    }

    // The reason holds no "|", so the result ends at the next separator.
    cut = rest.find(kSeparator);
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view result = rest.substr(0, cut);
    if (entry.event == OutcomeEvent::End) {
        if (!readEndResult(result, entry)) return std::nullopt;
    } else if (entry.event == OutcomeEvent::NoAnswer) {
        // Read for what it is; its wording may change.
    } else if (result == kStarted)
        entry.started = true;
    else if (startsWith(result, kNotStarted))
        entry.reason = result.substr(kNotStarted.size());
    else
        return std::nullopt;
    rest.remove_prefix(cut + kSeparator.size());

    // A path holds no "|"; the parameters, last, may.
    cut = rest.find(kSeparator);
    if (cut != std::string_view::npos) {
        entry.file = rest.substr(0, cut);
        entry.parameters = rest.substr(cut + kSeparator.size());
    } else if (rest.size() >= 2 && rest.substr(rest.size() - 2) == " |") {
        entry.file = rest.substr(0, rest.size() - 2);
    } else {
        return std::nullopt;
    }
    return entry;
}

}  // namespace tasks
