#pragma once
// The planner's starts of one check, held until what must be written before
// them is written: a start that happened is then never made up again.
#include <vector>

#include "tasks/ports.h"

namespace tasks {

class HeldStarts : public Shell {
public:
    explicit HeldStarts(Shell& shell) : shell_(shell) {}

    // Passes the start on, or keeps it while held.
    void open(const StartRequest& start) override;
    void hold() { holding_ = true; }
    bool waiting() const { return !waiting_.empty(); }
    const std::vector<StartRequest>& waitingStarts() const { return waiting_; }
    // Passes the kept starts on in their order and stops holding.
    void release();

private:
    Shell& shell_;
    bool holding_ = false;
    std::vector<StartRequest> waiting_;
};

}  // namespace tasks
