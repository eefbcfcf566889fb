/*
 * Formats a finished start as one history line, decides when the history file is rotated, and
 * appends lines through the HistoryFile port, reporting only the first write failure of each
 * LaunchHistory.
 */
#include "launch_history.h"

#include <exception>

namespace tasks {

std::string historyLine(const LaunchOutcome& outcome) {
    const std::string result =
        outcome.started ? std::string("gestartet") : "nicht gestartet: " + outcome.reason;
    return outcome.requested.date + " " + outcome.requested.time + " | " + result + " | " +
           outcome.file + " | " + outcome.parameters;
}

// With the 1 MiB limit, 1048500 bytes plus a 100-byte line gives 1048600 > 1048576, so the file
// rotates first.
bool rotateBeforeAppend(std::uint64_t currentBytes, std::uint64_t lineBytes) {
    // An empty file takes any line: rotating it would only lose the backup.
    return currentBytes > 0 && currentBytes + lineBytes > kHistoryLimit;
}

void LaunchHistory::record(const LaunchOutcome& outcome) {
    try {
        file_.append(historyLine(outcome));
    } catch (const std::exception& error) {
        // reported_ is never reset, so later failures only drop their line.
        if (reported_) return;
        reported_ = true;
        report_(error.what());
    }
}

}  // namespace tasks
