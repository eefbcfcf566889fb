#pragma once
// What the user is told about starts that failed: the text, and at most one
// message box at a time, so that a run of failures cannot pile up boxes.
#include <optional>
#include <string>
#include <vector>

#include "tasks/history/launch_history.h"

namespace tasks {

// The path and the system's reason, one per line; for a process that ended
// with an error, the path and "beendet mit Code 2 nach 1:00:00".
std::string failureText(const LaunchOutcome& outcome);
// A start that failed, or a started process that ended with an exit code other than 0.
bool needsNotice(const LaunchOutcome& outcome);

// The message boxes about failed starts and processes that ended with an error.
// Those that arrive while a box is open wait; the next box shows the first of
// them and how many more of each kind there were.
class FailureNotices {
public:
    // `ended`: a process that ended with an error code rather than a start that failed.
    void add(const std::string& text, bool ended = false);
    void add(const LaunchOutcome& outcome);
    // The text of the box to open now; none while a box is open or nothing waits.
    // The caller shows it and calls closed() once the user has closed it.
    std::optional<std::string> open();
    void closed() { boxOpen_ = false; }
    bool boxOpen() const { return boxOpen_; }

private:
    bool boxOpen_ = false;
    std::string firstWaiting_;
    bool firstEnded_ = false;
    int waiting_ = 0;
    int endedWaiting_ = 0;
};

// The balloon from the notification-area icon about the failed starts of one batch
// (the starts that come back together): one balloon, never one per start.
struct FailureBalloon {
    std::string title;
    std::string text;
};
class FailureBatch {
public:
    // `ended`: a process that ended with an error code rather than a start that failed.
    void add(const std::string& text, bool ended = false) { items_.push_back({text, ended}); }
    void add(const LaunchOutcome& outcome);
    bool empty() const { return items_.empty(); }
    // The balloon for what was added since the last one: the failure itself, or how many
    // failed; none when nothing failed.
    std::optional<FailureBalloon> take();

private:
    struct Item {
        std::string text;
        bool ended;
    };
    std::vector<Item> items_;
};

}  // namespace tasks
