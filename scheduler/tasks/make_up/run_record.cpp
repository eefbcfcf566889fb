#include "tasks/make_up/run_record.h"

#include <cerrno>
#include <cstdlib>

namespace tasks {
namespace {

// A whole decimal number (a leading minus allowed) starting at `from`; `end` is set past it.
std::optional<long long> numberAt(const std::string& text, std::size_t from, std::size_t& end) {
    const char* begin = text.c_str() + from;
    if (*begin != '-' && (*begin < '0' || *begin > '9')) return std::nullopt;
    char* stop = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &stop, 10);
    if (errno != 0 || stop == begin) return std::nullopt;
    end = static_cast<std::size_t>(stop - text.c_str());
    return value;
}

// The moments the system's clock can show: 1601-01-01 to 30827-12-31, as UTC seconds since 1970.
constexpr long long kFirstSecond = -11644473600LL;
constexpr long long kLastSecond = 910670515200LL - 1;

bool inClockRange(long long second) { return second >= kFirstSecond && second <= kLastSecond; }

const std::string kUnconfirmed = "0 0 |";
// After a start's line, the first minute it stands for, when it stands for more than one:
// "<first minute> <place> ||<task line>" (no history line begins with "|").
const std::string kSpanMark = "||";

}  // namespace

std::vector<std::string> runRecordLines(const RunRecord& record) {
    std::vector<std::string> lines{std::to_string(record.watchedUntilUtc)};
    for (const StartedMinute& start : record.started) {
        lines.push_back(std::to_string(start.minute) + " " + std::to_string(start.place) + " " + start.line);
        if (start.minutesBefore > 0)
            lines.push_back(std::to_string(start.minute - start.minutesBefore) + " " + std::to_string(start.place) + " " + kSpanMark +
                            start.line);
    }
    for (const LaunchOutcome& start : record.unconfirmed) lines.push_back(kUnconfirmed + historyLine(start));
    return lines;
}

std::optional<RunRecord> parseRunRecord(const std::vector<std::string>& lines, std::size_t placeLimit) {
    if (lines.empty()) return std::nullopt;
    RunRecord record;
    std::size_t end = 0;
    const std::optional<long long> watched = numberAt(lines[0], 0, end);
    if (!watched || end != lines[0].size() || !inClockRange(*watched)) return std::nullopt;
    record.watchedUntilUtc = *watched;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::optional<long long> minute = numberAt(line, 0, end);
        if (!minute || end >= line.size() || line[end] != ' ') return std::nullopt;
        // A wall-clock minute the clock can show (divided, so no product can overflow).
        if (*minute < kFirstSecond / 60 || *minute > kLastSecond / 60) return std::nullopt;
        const std::optional<long long> place = numberAt(line, end + 1, end);
        if (!place || end >= line.size() || line[end] != ' ') return std::nullopt;
        // Compared before the cast: on a 32-bit size_t a larger place would wrap.
        if (*place < 0 || static_cast<unsigned long long>(*place) >= placeLimit) return std::nullopt;
        if (line.compare(end + 1, kSpanMark.size(), kSpanMark) == 0) {
            // It belongs to the start just before it, and reaches back from it.
            if (record.started.empty()) return std::nullopt;
            StartedMinute& start = record.started.back();
            if (start.place != static_cast<std::size_t>(*place) || start.minutesBefore != 0 ||
                *minute >= start.minute || line.compare(end + 1 + kSpanMark.size(), std::string::npos, start.line) != 0)
                return std::nullopt;
            start.minutesBefore = start.minute - *minute;
            continue;
        }
        if (line.compare(end + 1, 1, "|") == 0) {
            const std::optional<HistoryEntry> entry = parseHistoryLine(std::string_view(line).substr(end + 2));
            if (!entry) return std::nullopt;
            record.unconfirmed.push_back(outcomeOf(*entry));
            continue;
        }
        record.started.push_back({line.substr(end + 1), static_cast<std::size_t>(*place), *minute});
    }
    return record;
}

}  // namespace tasks
