/*
 * Passes each start to the shell, or queues it while held; release stops holding and passes the
 * queued starts on in order.
 */
#include "tasks/planning/held_starts.h"

#include <utility>

namespace tasks {

void HeldStarts::open(const StartRequest& start) {
    if (holding_)
        waiting_.push_back(start);
    else
        shell_.open(start);
}

void HeldStarts::release() {
    holding_ = false;
    std::vector<StartRequest> starts = std::move(waiting_);
    waiting_.clear();
    for (const StartRequest& start : starts) shell_.open(start);
}

}  // namespace tasks
