#include "history_line.h"

#include <algorithm>

namespace tasks {
namespace {

constexpr std::string_view kSeparator = " | ";
constexpr std::string_view kStarted = "gestartet";
constexpr std::string_view kNotStarted = "nicht gestartet: ";

struct Marker {
    StartKind kind;
    std::string_view text;
};
// A scheduled start has no marker: its lines look as they always did.
constexpr Marker kMarkers[] = {{StartKind::ByHand, "von Hand"}, {StartKind::MadeUp, "nachgeholt"}};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A run of line breaks, with the blanks around it, becomes one space: a system
// text of several lines is still one history line.
std::string oneLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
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
           reason == other.reason && file == other.file && parameters == other.parameters;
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
    entry.parameters = oneLine(outcome.parameters);
    return entry;
}

std::string historyLine(const LaunchOutcome& outcome) {
    const HistoryEntry entry = historyEntryOf(outcome);
    std::string line = entry.date + " " + entry.time;
    for (const Marker& marker : kMarkers)
        if (marker.kind == entry.kind) (line += kSeparator) += marker.text;
    line += kSeparator;
    if (entry.started)
        line += kStarted;
    else
        (line += kNotStarted) += entry.reason;
    return line + std::string(kSeparator) + entry.file + std::string(kSeparator) + entry.parameters;
}

std::optional<HistoryEntry> parseHistoryLine(std::string_view line) {
    HistoryEntry entry;
    std::size_t cut = line.find(kSeparator);
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view when = line.substr(0, cut);
    const std::size_t space = when.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    entry.date = when.substr(0, space);
    entry.time = when.substr(space + 1);
    std::string_view rest = line.substr(cut + kSeparator.size());

    for (const Marker& marker : kMarkers) {
        if (startsWith(rest, marker.text) && startsWith(rest.substr(marker.text.size()), kSeparator)) {
            entry.kind = marker.kind;
            rest.remove_prefix(marker.text.size() + kSeparator.size());
            break;
        }
    }

    // The reason holds no "|", so the result ends at the next separator.
    cut = rest.find(kSeparator);
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view result = rest.substr(0, cut);
    if (result == kStarted)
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
