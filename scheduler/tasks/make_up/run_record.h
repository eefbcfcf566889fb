#pragma once
// What the scheduler keeps beside the list for making up missed tasks: the
// moment up to which every due task was seen to, and the latest starts, so
// that a task that started for a minute is never made up for it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tasks/history/history_line.h"
#include "tasks/planning/planner.h"

namespace tasks {

struct RunRecord {
    long long watchedUntilUtc = 0;  // UTC seconds since 1970
    std::vector<StartedMinute> started;
    // Starts handed to the shell whose outcome had not reached the history when
    // the record was written, each as the history line that says it may not have started.
    std::vector<LaunchOutcome> unconfirmed;
};

// As text lines: the moment, then one "<minute> <place> <task line>" per start
// (followed by "<first minute> <place> ||<task line>" when it stands for minutes back to that one),
// then one "0 0 |<history line>" per unconfirmed start: in the form of a start,
// so that a reader that knows no such line takes it for a start of a task no
// list has (no task line begins with "|"), and one that does reads it back.
std::vector<std::string> runRecordLines(const RunRecord& record);
// The task table holds at least this many tasks; a record written for a longer list may name more.
constexpr std::size_t kRecordPlaces = 256;

// None when the lines are no record (a file changed by hand is taken as missing), also
// when a place is `placeLimit` or more (no task table has it) or a moment lies outside
// the years 1601 to 30827 that the system's clock can show.
std::optional<RunRecord> parseRunRecord(const std::vector<std::string>& lines,
                                        std::size_t placeLimit = kRecordPlaces);

}  // namespace tasks
