/*
 * Each outcome goes into the history, then into the last results, then to `changed` if one is set.
 */
#include "tasks/history/start_results.h"

namespace tasks {

void StartResults::record(const LaunchOutcome& outcome) {
    history_.record(outcome);
    last_.record(outcome);
    if (changed_) changed_();
}

}  // namespace tasks
