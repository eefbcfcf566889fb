#include "tasks/planning/task_scheduler.h"

#include <exception>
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
    if (active) {
        ports_.planer.start();
    } else {
        ports_.planer.stop();
        planner_.pause();
    }
    notifyChange();
}

void TaskScheduler::notifyChange() const {
    if (changed_) changed_();
}

void TaskScheduler::loadDefaultAtStartup(Retries& retries) {
    startupLoad_ = true;
    if (!ports_.files.exists(location_.listPath)) return;
    defaultUnread_ = true;
    retries.attempt([this] { readDefaultIfUnread(); },
                    [this] {
                        readDefaultIfUnread();
                        return true;
                    },
                    "Die Aufgaben werden geladen, sobald die Datei gelesen werden kann.");
}

// A list that existed but could not be read at start-up is read late: by a retry,
// or before the first change, so that saving the change does not replace the
// user's tasks with the empty list in memory. It is the start-up list still,
// also for the recovery when it turns out invalid.
void TaskScheduler::readDefaultIfUnread() {
    if (!defaultUnread_) return;
    replaceLines(ports_.files.read(location_.listPath));
    startupLoad_ = true;
    // Unread still while it is rebuilt: those told of the change know it is the start-up list.
    rebuild();
    table_.armAll();
    defaultUnread_ = false;
}

void TaskScheduler::rebuild() {
    // Slots and list lines are overwritten in place: a rebuild after each edit
    // then costs no allocation for tasks that did not grow.
    table_.resizeTasks(lines_.size());
    listLines_.resize(lines_.size());
    const TimeFormat timeFormat = ports_.clock.timeFormat();
    std::size_t parsed = 0;
    while (parsed < lines_.size() && parseTaskLine(lines_[parsed], table_[parsed + 1], timeFormat)) {
        renderListLine(table_[parsed + 1], listLines_[parsed]);
        ++parsed;
    }
    const bool valid = parsed == lines_.size();
    table_.resizeTasks(parsed);
    listLines_.resize(parsed);
    ports_.view.showListLines(listLines_);
    planner_.listChanged(lines_);
    notifyChange();
    if (!valid) recover();
}

void TaskScheduler::recover() {
    ports_.planer.stop();
    planner_.pause();
    const bool recreate = ports_.view.askRecreateList();
    // Planer follows the activation state again whatever the answer, also
    // when writing or reading the list below fails.
    if (active_) ports_.planer.start();
    if (recreate) {
        // Keep the user's last list: the empty one is about to replace it.
        if (ports_.files.exists(location_.listPath))
            ports_.files.copy(location_.listPath, location_.backupPath);
        replaceLines({});
        rebuild();
        saveDefault();
    } else if (startupLoad_) {
        ports_.view.terminate();
    } else if (ports_.files.exists(location_.listPath)) {
        replaceLines(ports_.files.read(location_.listPath));
        rebuild();
    }
    startupLoad_ = true;
}

// The change is rebuilt into the table (and its flags) before the save, so that
// a failed save leaves the list, the table and the flags in agreement: the change
// stays shown and in memory, and the next save that succeeds writes it.
bool TaskScheduler::addOrApply(const std::string& line, bool replaceSelected) {
    readDefaultIfUnread();
    const bool replaced = replaceSelected && selection_ && *selection_ < lines_.size();
    const std::size_t slot = replaced ? *selection_ + 1 : 0;
    if (replaced)
        lines_[slot - 1] = line;
    else
        lines_.push_back(line);
    rebuild();
    if (replaced) table_.arm(slot);
    saveDefault();
    return replaced || !replaceSelected;
}

void TaskScheduler::deleteSelected() {
    readDefaultIfUnread();
    if (selection_ && *selection_ < lines_.size()) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*selection_));
        // A task that fired this minute must not slide into an armed slot.
        table_.removeFlag(*selection_ + 1);
        selection_.reset();
    }
    rebuild();
    saveDefault();
}

void TaskScheduler::empty() {
    defaultUnread_ = false;
    replaceLines({});
    rebuild();
    saveDefault();
}

void TaskScheduler::importFrom(const std::string& path) {
    // Set again here: the start-up list read late while the dialog was open set it back.
    startupLoad_ = false;
    replaceLines(ports_.files.read(path));
    defaultUnread_ = false;
    rebuild();
    table_.armAll();
    if (!startupLoad_) saveDefault();
}

bool TaskScheduler::startSelectedNow() {
    if (!selection_ || *selection_ + 1 >= table_.size()) return false;
    ports_.shell.open(startRequestFor(table_[*selection_ + 1], ports_.clock.now(), StartKind::ByHand));
    return true;
}

void TaskScheduler::exportTo(const std::string& path) { ports_.files.exportTo(path, lines_); }

void TaskScheduler::replaceLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    selection_.reset();
}

bool TaskScheduler::changeWouldBeLost() {
    if (!unsaved_) return false;
    try {
        if (!ports_.files.exists(location_.listPath)) return !lines_.empty();
        return ports_.files.read(location_.listPath) != lines_;
    } catch (const std::exception&) {
        return true;  // the file cannot tell: the user is asked rather than the change lost
    }
}

void TaskScheduler::saveUnsaved() {
    if (unsaved_) saveDefault();
}

void TaskScheduler::saveDefault() {
    unsaved_ = true;
    ports_.files.write(location_.listPath, lines_);
    unsaved_ = false;
}

}  // namespace tasks
