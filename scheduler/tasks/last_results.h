#pragma once
// The last start of each task, as far as the program knows it: fed by every
// finished start of the run and, at start-up, by the history of earlier runs.
// A task is known by its path and parameters, which is what a history line names;
// two tasks that start the same program with the same parameters share one result.
#include <map>
#include <string>
#include <utility>

#include "launch_history.h"

namespace tasks {

class LastResults {
public:
    // A later outcome of the same task replaces an earlier one.
    void record(const LaunchOutcome& outcome);
    // The last outcome of the task that opens `file` with `parameters`; null when it never started.
    const LaunchOutcome* find(const std::string& file, const std::string& parameters) const;
    std::size_t size() const { return results_.size(); }

private:
    std::map<std::pair<std::string, std::string>, LaunchOutcome> results_;
};

}  // namespace tasks
