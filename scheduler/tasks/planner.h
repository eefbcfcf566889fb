#pragma once
// The once-a-second due check, the launch of a due task and the re-arm countdown.
#include <cstddef>

#include "ports.h"
#include "task_table.h"

namespace tasks {

class Planner {
public:
    // Re-arm ticks after the latest launch until every slot is armed again:
    // past the end of the minute in which the task fired.
    static constexpr int kRearmTicks = 62;

    Planner(TaskTable& table, Clock& clock, Shell& shell, Timer& aktivierer)
        : table_(table), clock_(clock), shell_(shell), aktivierer_(aktivierer) {}

    // One tick of Planer over the first `lineCount` tasks. A failure ends the
    // tick silently: the planner has nobody to report to.
    void tick(std::size_t lineCount) noexcept;

    // One tick of Aktivierer.
    void rearmTick();

    int rearmCounter() const { return rearmCounter_; }

private:
    void fire(std::size_t slot, const Moment& requested);

    TaskTable& table_;
    Clock& clock_;
    Shell& shell_;
    Timer& aktivierer_;
    int rearmCounter_ = 0;
};

}  // namespace tasks
