#include "tasks/history/launch_history.h"

#include <exception>
#include <optional>

namespace tasks {

bool rotateBeforeAppend(std::uint64_t currentBytes, std::uint64_t lineBytes) {
    // An empty file takes any line: rotating it would only lose the backup.
    return currentBytes > 0 && currentBytes + lineBytes > kHistoryLimit;
}

void LaunchHistory::record(const LaunchOutcome& outcome) { write(historyLine(outcome)); }

void LaunchHistory::note(const Moment& when, const std::string& text) {
    write(when.date + " " + when.time + " | " + text);
}

void LaunchHistory::write(const std::string& line) {
    std::optional<std::string> rotationFailure;
    try {
        file_.rotateFor(line);
    } catch (const std::exception& error) {
        rotationFailure = error.what();
    }
    try {
        file_.append(line);
    } catch (const std::exception& error) {
        // The lost line matters more than the size; the rotation is tried again with the next one.
        reportOnce(appendReported_, error.what());
        return;
    }
    if (rotationFailure)
        reportOnce(rotationReported_,
                   *rotationFailure + "\n\nNeue Einträge werden weiter an das Protokoll angehängt.");
}

void LaunchHistory::reportOnce(bool& reported, const std::string& text) {
    if (reported) return;
    reported = true;
    report_(text);
}

}  // namespace tasks
