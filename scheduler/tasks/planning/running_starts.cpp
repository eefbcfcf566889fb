#include "tasks/planning/running_starts.h"

#include "tasks/history/start_status.h"

namespace tasks {

void RunningStarts::handed(const StartRequest& start) {
    const Key task{start.file, start.parameters};
    inShell_.insert({task, {task, start.requested, handedCount_++}});
}

void RunningStarts::finished(const LaunchOutcome& outcome) {
    if (outcome.event == OutcomeEvent::End) {
        watched_.erase(outcome.watch);
        return;
    }
    if (outcome.event != OutcomeEvent::Start) return;  // still in the shell
    // The oldest of the task's starts in the shell with this moment has come back.
    const Key task{outcome.file, outcome.parameters};
    const auto [first, last] = inShell_.equal_range(task);
    auto back = last;
    for (auto at = first; at != last; ++at)
        if (at->second.requested.date == outcome.requested.date && at->second.requested.time == outcome.requested.time &&
            (back == last || at->second.order < back->second.order))
            back = at;
    if (back == last) return;  // handed before this count began
    if (outcome.started && outcome.watch != 0) watched_.insert({outcome.watch, back->second});
    inShell_.erase(back);
}

std::optional<Moment> RunningStarts::since(const std::string& file, const std::string& parameters) const {
    const Key task{file, parameters};
    const Running* oldest = nullptr;
    const auto consider = [&](const Running& running) {
        if (running.task == task && (!oldest || running.order < oldest->order)) oldest = &running;
    };
    const auto [first, last] = inShell_.equal_range(task);
    for (auto at = first; at != last; ++at) consider(at->second);
    for (const auto& watched : watched_) consider(watched.second);
    if (!oldest) return std::nullopt;
    return oldest->requested;
}

std::string sinceText(const Moment& since, const Moment& now) {
    const std::string minute = minuteText(since.date, since.time);
    return since.date == now.date ? minute.substr(since.date.size() + 1) : minute;
}

std::string runningText(const Moment& since, const Moment& now) { return "läuft seit " + sinceText(since, now); }

void SingleCopyStarts::open(const StartRequest& start) {
    if (enabled_ && start.kind != StartKind::ByHand) {
        if (const std::optional<Moment> since = running_.since(start.file, start.parameters)) {
            LaunchOutcome outcome{start.requested, start.file, start.parameters, false, {}, start.kind};
            outcome.reason = "läuft noch seit " + sinceText(*since, start.requested);
            refused_(outcome);
            return;
        }
    }
    running_.handed(start);
    shell_.open(start);
}

}  // namespace tasks
