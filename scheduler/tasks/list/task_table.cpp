/*
 * Keeps armed flags in a vector that grows only on disarm; slots past its end read as armed, so
 * arm and removeFlag ignore them.
 */
#include "tasks/list/task_table.h"

namespace tasks {

void TaskTable::disarm(std::size_t slot) {
    if (slot >= armed_.size()) armed_.resize(slot + 1, 1);
    armed_[slot] = 0;
}

void TaskTable::arm(std::size_t slot) {
    if (slot < armed_.size()) armed_[slot] = 1;
}

void TaskTable::removeFlag(std::size_t slot) {
    if (slot < armed_.size()) armed_.erase(armed_.begin() + static_cast<std::ptrdiff_t>(slot));
}

}  // namespace tasks
