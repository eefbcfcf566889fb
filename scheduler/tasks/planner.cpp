#include "planner.h"

#include <algorithm>

#include "utf8_text.h"

namespace tasks {

void Planner::tick(std::size_t lineCount) noexcept {
    if (lineCount == 0) return;
    try {
        const Moment moment = clock_.now();
        TaskFields& now = table_[0];
        now.date = moment.date;
        now.timeKey = leadingCharacters(moment.time, 5);
        now.dayDigits.assign(1, moment.weekdayDigit);

        const std::size_t last = std::min(lineCount, table_.size() - 1);
        for (std::size_t slot = 1; slot <= last; ++slot) {
            const TaskFields& task = table_[slot];
            if (task.dayDigits == kDatedDigits) {
                if (table_.armed(slot) && task.date == now.date && task.timeKey == now.timeKey)
                    fire(slot, moment);
                continue;
            }
            for (char digit : task.dayDigits) {
                if (digit == moment.weekdayDigit && table_.armed(slot) &&
                    task.timeKey == now.timeKey)
                    fire(slot, moment);
            }
        }
    } catch (...) {
        // Deliberately silent: see the declaration.
    }
}

void Planner::fire(std::size_t slot, const Moment& requested) {
    table_.disarm(slot);
    const TaskFields& task = table_[slot];
    shell_.open(task.path, task.parameters, workingDirectory(task.path), requested);
    rearmCounter_ = 1;
    aktivierer_.start();
}

void Planner::rearmTick() {
    if (rearmCounter_ == kRearmTicks) {
        // Every slot, not only those of the current list: a slot left disarmed
        // past the end of a shortened list would silently block a task added there later.
        table_.armAll();
        aktivierer_.stop();
    }
    ++rearmCounter_;
}

}  // namespace tasks
