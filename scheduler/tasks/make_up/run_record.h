#pragma once
// What the scheduler keeps beside the list for making up missed tasks: the
// moment up to which every due task was seen to, and the latest starts, so
// that a task that started for a minute is never made up for it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tasks/planning/planner.h"

namespace tasks {

struct RunRecord {
    long long watchedUntilUtc = 0;  // UTC seconds since 1970
    std::vector<StartedMinute> started;
};

// As text lines: the moment, then one "<minute> <place> <task line>" per start.
std::vector<std::string> runRecordLines(const RunRecord& record);
// The task table holds at least this many tasks; a record written for a longer list may name more.
constexpr std::size_t kRecordPlaces = 256;

// None when the lines are no record (a file changed by hand is taken as missing), also
// when a place is `placeLimit` or more (no task table has it) or a moment lies outside
// the years 1601 to 30827 that the system's clock can show.
std::optional<RunRecord> parseRunRecord(const std::vector<std::string>& lines,
                                        std::size_t placeLimit = kRecordPlaces);

}  // namespace tasks
