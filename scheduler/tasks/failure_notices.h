#pragma once
// What the user is told about starts that failed: the text, and at most one
// message box at a time, so that a run of failures cannot pile up boxes.
#include <optional>
#include <string>
#include <vector>

#include "launch_history.h"

namespace tasks {

// The path and the system's reason, one per line.
std::string failureText(const LaunchOutcome& outcome);

// The message boxes about failed starts. Failures that arrive while a box is
// open wait; the next box shows the first of them and how many more there were.
class FailureNotices {
public:
    void add(const std::string& text);
    // The text of the box to open now; none while a box is open or nothing waits.
    // The caller shows it and calls closed() once the user has closed it.
    std::optional<std::string> open();
    void closed() { boxOpen_ = false; }
    bool boxOpen() const { return boxOpen_; }

private:
    bool boxOpen_ = false;
    std::string firstWaiting_;
    int waiting_ = 0;
};

// The balloon from the notification-area icon about the failed starts of one batch
// (the starts that come back together): one balloon, never one per start.
struct FailureBalloon {
    std::string title;
    std::string text;
};
class FailureBatch {
public:
    void add(const std::string& text) { texts_.push_back(text); }
    bool empty() const { return texts_.empty(); }
    // The balloon for what was added since the last one: the failure itself, or how many
    // failed; none when nothing failed.
    std::optional<FailureBalloon> take();

private:
    std::vector<std::string> texts_;
};

}  // namespace tasks
