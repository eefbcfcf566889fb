#pragma once
// The option "Computer für Aufgaben aufwecken": a timer that may resume the
// computer from sleep stays set for the next minute in which a task is due,
// whether the window is seen or not. The planner's own checks then start the
// task once the system runs again.
#include <functional>
#include <optional>
#include <string>

#include "tasks/ports.h"
#include "tasks/planning/task_scheduler.h"

namespace tasks {

// Whether the system will resume for a timer it was given.
enum class WakeSupport { Yes, NotSupported, TimersOff };

// A timer of the system that can resume it.
class ResumeTimer {
public:
    virtual ~ResumeTimer() = default;
    // Replaces the moment set before (UTC seconds since 1970); `resumeSystem`: it
    // wakes the computer from sleep. Tells whether the system will wake for it.
    // Throws std::runtime_error with the system's text when no timer can be set.
    virtual WakeSupport setAt(long long utcSecond, bool resumeSystem) = 0;
    virtual void cancel() = 0;
};

class SystemWake {
public:
    // The system cannot wake for tasks; told once a run.
    using Report = std::function<void(const std::string& text)>;
    SystemWake(const TaskScheduler& scheduler, Clock& clock, ResumeTimer& timer, Report report)
        : scheduler_(scheduler), clock_(clock), timer_(timer), report_(std::move(report)) {}

    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // The tasks, the activation or the clock changed, or the set moment passed.
    void recompute();
    // The moment the timer is set for; none while off or with nothing due.
    std::optional<long long> planned() const { return planned_; }

private:
    const TaskScheduler& scheduler_;
    Clock& clock_;
    ResumeTimer& timer_;
    Report report_;
    bool enabled_ = false;
    bool reported_ = false;
    std::optional<long long> planned_;
};

// The text of the report, for the message box and the history.
std::string cannotWakeText(WakeSupport support);

}  // namespace tasks
