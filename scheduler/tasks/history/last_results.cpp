#include "tasks/history/last_results.h"

namespace tasks {

void LastResults::record(const HistoryEntry& entry) {
    // An open still in the shell has not decided anything yet: its start line comes when it comes back.
    if (entry.event == OutcomeEvent::NoAnswer) return;
    results_[{entry.file, entry.parameters}] = entry;
}

void LastResults::readBack(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (const std::optional<HistoryEntry> entry = parseHistoryLine(line)) record(*entry);
}

const HistoryEntry* LastResults::find(const std::string& file, const std::string& parameters) const {
    const auto found = results_.find({file, parameters});
    return found == results_.end() ? nullptr : &found->second;
}

}  // namespace tasks
