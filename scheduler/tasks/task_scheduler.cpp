#include "task_scheduler.h"

#include <utility>

namespace tasks {

TaskScheduler::TaskScheduler(const SchedulerPorts& ports, ListLocation location)
    : ports_(ports),
      location_(std::move(location)),
      planner_(table_, ports.clock, ports.shell, ports.aktivierer) {}

void TaskScheduler::select(std::optional<std::size_t> index) {
    selection_ = index && *index < lines_.size() ? index : std::nullopt;
}

void TaskScheduler::setActive(bool active) {
    active_ = active;
    if (active)
        ports_.planer.start();
    else
        ports_.planer.stop();
}

void TaskScheduler::loadDefaultAtStartup() {
    startupLoad_ = true;
    if (!ports_.files.exists(location_.listPath)) return;
    replaceLines(ports_.files.read(location_.listPath));
    rebuild();
}

void TaskScheduler::rebuild() {
    // Slots and list lines are overwritten in place: a rebuild after each edit
    // then costs no allocation for tasks that did not grow.
    table_.resizeTasks(lines_.size());
    listLines_.resize(lines_.size());
    std::size_t parsed = 0;
    while (parsed < lines_.size() && parseTaskLine(lines_[parsed], table_[parsed + 1])) {
        renderListLine(table_[parsed + 1], listLines_[parsed]);
        ++parsed;
    }
    const bool valid = parsed == lines_.size();
    table_.resizeTasks(parsed);
    listLines_.resize(parsed);
    ports_.view.showListLines(listLines_);
    if (!valid) recover();
}

void TaskScheduler::recover() {
    ports_.planer.stop();
    const bool recreate = ports_.view.askRecreateList();
    // Planer follows the activation state again whatever the answer, also
    // when writing or reading the list below fails.
    if (active_) ports_.planer.start();
    if (recreate) {
        // Keep the user's last list: the empty one is about to replace it.
        if (ports_.files.exists(location_.listPath))
            ports_.files.copy(location_.listPath, location_.backupPath);
        replaceLines({});
        saveDefault();
        rebuild();
    } else if (startupLoad_) {
        ports_.view.terminate();
    } else if (ports_.files.exists(location_.listPath)) {
        replaceLines(ports_.files.read(location_.listPath));
        rebuild();
    }
    startupLoad_ = true;
}

bool TaskScheduler::addOrApply(const std::string& line, bool replaceSelected) {
    const bool replaced = replaceSelected && selection_ && *selection_ < lines_.size();
    if (replaced)
        lines_[*selection_] = line;
    else
        lines_.push_back(line);
    saveDefault();
    rebuild();
    if (replaced) table_.arm(*selection_ + 1);
    return replaced || !replaceSelected;
}

void TaskScheduler::deleteSelected() {
    if (selection_ && *selection_ < lines_.size()) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*selection_));
        // A task that fired this minute must not slide into an armed slot.
        table_.removeFlag(*selection_ + 1);
        selection_.reset();
    }
    saveDefault();
    rebuild();
}

void TaskScheduler::empty() {
    replaceLines({});
    rebuild();
    saveDefault();
}

void TaskScheduler::importFrom(const std::string& path) {
    replaceLines(ports_.files.read(path));
    rebuild();
    table_.armAll();
    if (!startupLoad_) saveDefault();
}

void TaskScheduler::exportTo(const std::string& path) { ports_.files.write(path, lines_); }

void TaskScheduler::replaceLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    selection_.reset();
}

void TaskScheduler::saveDefault() { ports_.files.write(location_.listPath, lines_); }

}  // namespace tasks
