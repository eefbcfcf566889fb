#pragma once
// The last start of each task, as far as the program knows it: fed by every
// finished start of the run and, at start-up, by the history earlier runs wrote.
// A task is known by its path and parameters, which is what a history line names;
// two tasks that start the same program with the same parameters share one result.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tasks/history/history_line.h"

namespace tasks {

class LastResults {
public:
    // A later start of the same task replaces an earlier one, and so does the end
    // of a started process (the line that tells how its start went on). An outcome is kept as
    // its history line holds it, so a result reads the same before and after a restart.
    void record(const LaunchOutcome& outcome) { record(historyEntryOf(outcome)); }
    void record(const HistoryEntry& entry);
    // History lines, oldest first; a line that is no history line (written by
    // someone else, or cut off) is skipped.
    void readBack(const std::vector<std::string>& lines);
    // The last start of the task that opens `file` with `parameters`; null when it never started.
    const HistoryEntry* find(const std::string& file, const std::string& parameters) const;
    std::size_t size() const { return results_.size(); }

private:
    std::map<std::pair<std::string, std::string>, HistoryEntry> results_;
};

}  // namespace tasks
