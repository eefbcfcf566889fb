#pragma once
// What the scheduler keeps beside the list for making up missed tasks: the
// moment up to which every due task was seen to, and the latest starts, so
// that a task that started for a minute is never made up for it.
#include <optional>
#include <string>
#include <vector>

#include "planner.h"

namespace tasks {

struct RunRecord {
    long long watchedUntilUtc = 0;  // UTC seconds since 1970
    std::vector<StartedMinute> started;
};

// As text lines: the moment, then one "<minute> <place> <task line>" per start.
std::vector<std::string> runRecordLines(const RunRecord& record);
// None when the lines are no record (a file changed by hand is taken as missing).
std::optional<RunRecord> parseRunRecord(const std::vector<std::string>& lines);

}  // namespace tasks
