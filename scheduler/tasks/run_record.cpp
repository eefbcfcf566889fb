/*
 * Converts a RunRecord to and from text lines. runRecordLines writes the watched-until moment
 * first, then one "minute place task line" per start. parseRunRecord reads these lines back and
 * rejects the whole record at the first line that does not fit.
 */
#include "run_record.h"

#include <cerrno>
#include <cstdlib>

namespace tasks {
namespace {

// A whole decimal number (a leading minus allowed) starting at `from`; `end` is set past it.
std::optional<long long> numberAt(const std::string& text, std::size_t from, std::size_t& end) {
    const char* begin = text.c_str() + from;
    // strtoll would skip leading spaces and accept a plus sign, so checking the first character
    // limits the format to a bare digit or minus.
    if (*begin != '-' && (*begin < '0' || *begin > '9')) return std::nullopt;
    char* stop = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &stop, 10);
    // strtoll sets errno on overflow, so a number too large for long long rejects the record
    // instead of being clamped.
    if (errno != 0 || stop == begin) return std::nullopt;
    end = static_cast<std::size_t>(stop - text.c_str());
    return value;
}

}  // namespace

std::vector<std::string> runRecordLines(const RunRecord& record) {
    std::vector<std::string> lines{std::to_string(record.watchedUntilUtc)};
    for (const StartedMinute& start : record.started)
        lines.push_back(std::to_string(start.minute) + " " + std::to_string(start.place) + " " + start.line);
    return lines;
}

std::optional<RunRecord> parseRunRecord(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    RunRecord record;
    std::size_t end = 0;
    const std::optional<long long> watched = numberAt(lines[0], 0, end);
    if (!watched || end != lines[0].size()) return std::nullopt;
    record.watchedUntilUtc = *watched;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::optional<long long> minute = numberAt(line, 0, end);
        if (!minute || end >= line.size() || line[end] != ' ') return std::nullopt;
        const std::optional<long long> place = numberAt(line, end + 1, end);
        if (!place || *place < 0 || end >= line.size() || line[end] != ' ') return std::nullopt;
        // The task line is everything after the second space, spaces included and possibly empty:
        // "3 2 echo a b" gives minute 3, place 2 and line "echo a b".
        record.started.push_back({line.substr(end + 1), static_cast<std::size_t>(*place), *minute});
    }
    return record;
}

}  // namespace tasks
