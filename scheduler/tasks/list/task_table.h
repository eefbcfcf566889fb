#pragma once
// The task table: slot 0 holds the current moment, slot n task n. Every slot
// has an armed flag; flags belong to slot numbers and outlive the tasks in them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tasks/list/task_line.h"

namespace tasks {

class TaskTable {
public:
    TaskTable() : slots_(1) {}

    // Slot 0 and the tasks; size() - 1 tasks.
    std::size_t size() const { return slots_.size(); }
    TaskFields& operator[](std::size_t slot) { return slots_[slot]; }
    const TaskFields& operator[](std::size_t slot) const { return slots_[slot]; }

    // The last slot whose task is one of the `lineCount` list lines: the slots
    // 1 .. this are what the planner checks and what starts are foreseen for.
    std::size_t lastListedSlot(std::size_t lineCount) const {
        return lineCount < slots_.size() - 1 ? lineCount : slots_.size() - 1;
    }

    // Sets the number of tasks; slots kept keep their storage for reuse.
    void resizeTasks(std::size_t count) { slots_.resize(count + 1); }

    // A slot never disarmed counts as armed, as at start-up.
    bool armed(std::size_t slot) const { return slot >= armed_.size() || armed_[slot] != 0; }
    void disarm(std::size_t slot);
    void arm(std::size_t slot);
    void armAll() { armed_.clear(); }
    // The flags above `slot` move down one slot with their tasks.
    void removeFlag(std::size_t slot);

private:
    std::vector<TaskFields> slots_;
    std::vector<std::uint8_t> armed_;  // missing entries are armed
};

}  // namespace tasks
