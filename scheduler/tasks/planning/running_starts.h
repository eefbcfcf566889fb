#pragma once
// Which tasks are running: started through the shell and not ended, as far as
// this run watches them. A task is known by its path and parameters, as in the
// history. A start still in the shell counts as running: two starts of one
// minute must not both go out because neither has come back yet. And the option
// "Nicht erneut starten, solange die Aufgabe läuft", which holds back a due start
// of a task that is still running.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tasks/history/launch_outcome.h"
#include "tasks/ports.h"

namespace tasks {

class RunningStarts {
public:
    // A start handed to the shell.
    void handed(const StartRequest& start);
    // An outcome back from the shell or from a watched process.
    void finished(const LaunchOutcome& outcome);
    // Since when the task runs: the moment of its oldest start still in the shell or
    // still running; none when it does not run.
    std::optional<Moment> since(const std::string& file, const std::string& parameters) const;
    bool empty() const { return inShell_.empty() && watched_.empty(); }

private:
    using Key = std::pair<std::string, std::string>;
    struct Running {
        Key task;
        Moment requested;
        long long order;  // when it was handed, as a count: "oldest" without reading dates
    };
    long long handedCount_ = 0;
    std::multimap<Key, Running> inShell_;
    std::map<unsigned long long, Running> watched_;
};

// "08:00" for a start on the day of `now`, "15.12.2026 08:00" for one of an earlier day.
std::string sinceText(const Moment& since, const Moment& now);
// "läuft seit 08:00" for a start today, "läuft seit 15.12.2026 08:00" for one of an earlier day.
std::string runningText(const Moment& since, const Moment& now);

// The shell the planner starts through: passes every start on and counts it in
// `running`; with the option on, a scheduled or made-up start of a task that is
// still running is not made and becomes an outcome "nicht gestartet: läuft noch
// seit 08:00" for the history. A start by hand passes: the window asks first.
class SingleCopyStarts : public Shell {
public:
    using Refused = std::function<void(const LaunchOutcome& outcome)>;
    SingleCopyStarts(Shell& shell, Clock& clock, RunningStarts& running, Refused refused)
        : shell_(shell), clock_(clock), running_(running), refused_(std::move(refused)) {}

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void open(const StartRequest& start) override;

private:
    Shell& shell_;
    Clock& clock_;
    RunningStarts& running_;
    Refused refused_;
    bool enabled_ = false;
};

}  // namespace tasks
