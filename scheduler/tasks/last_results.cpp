/*
 * Keeps one outcome per file-and-parameters pair in an ordered map: record overwrites by that key,
 * and find returns a pointer into the map.
 */
#include "last_results.h"

namespace tasks {

void LastResults::record(const LaunchOutcome& outcome) {
    results_[{outcome.file, outcome.parameters}] = outcome;
}

const LaunchOutcome* LastResults::find(const std::string& file, const std::string& parameters) const {
    const auto found = results_.find({file, parameters});
    return found == results_.end() ? nullptr : &found->second;
}

}  // namespace tasks
