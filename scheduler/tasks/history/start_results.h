#pragma once
// Where every outcome of a start goes, whether it started, failed or was missed
// while the program was not running: into the history, and at once into the last
// results the status line shows, so the line reads the same before and after a restart.
#include <functional>

#include "tasks/history/last_results.h"
#include "tasks/history/launch_history.h"
#include "tasks/history/launch_outcome.h"

namespace tasks {

class StartResults {
public:
    // `changed` is told after each outcome: the status line is due again.
    StartResults(LaunchHistory& history, LastResults& last, std::function<void()> changed)
        : history_(history), last_(last), changed_(std::move(changed)) {}

    void record(const LaunchOutcome& outcome);

private:
    LaunchHistory& history_;
    LastResults& last_;
    std::function<void()> changed_;
};

}  // namespace tasks
