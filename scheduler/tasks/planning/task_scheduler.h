#pragma once
// All task state of one run: the raw list with its selection, the task table,
// the visible list, the planner and the activation state. The main window owns
// one and turns its commands into calls here.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tasks/planning/planner.h"
#include "tasks/ports.h"
#include "tasks/history/retries.h"
#include "tasks/list/task_table.h"

namespace tasks {

struct SchedulerPorts {
    Clock& clock;
    Shell& shell;
    Timer& planer;
    Timer& aktivierer;
    ListFiles& files;
    ListView& view;
};

// Where the default list lives, and where its last version is kept before the
// recovery overwrites it.
struct ListLocation {
    std::string listPath;
    std::string backupPath;
};

class TaskScheduler {
public:
    TaskScheduler(const SchedulerPorts& ports, ListLocation location);

    // The raw list: one task line per entry, task n at index n - 1.
    const std::vector<std::string>& lines() const { return lines_; }
    // The selected raw line, kept across every redraw of the visible list.
    std::optional<std::size_t> selection() const { return selection_; }
    void select(std::optional<std::size_t> index);

    const TaskTable& table() const { return table_; }
    const std::vector<std::string>& listLines() const { return listLines_; }
    const Planner& planner() const { return planner_; }

    // The list in memory holds a change that the last save could not write.
    bool unsaved() const { return unsaved_; }
    // The last save failed and the list in memory is not what the file holds:
    // ending the program now would lose a change. Reads the file to tell.
    bool changeWouldBeLost();
    // Saves again when the last save failed; throws when it fails again.
    void saveUnsaved();

    // Whether the last rebuild or load came from start-up (true) or an import.
    bool startupLoad() const { return startupLoad_; }

    // Called after every rebuild of the task table and every change of the
    // activation state: what can be due next may have changed.
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

    // Scheduling on or off; starts or stops Planer.
    void setActive(bool active);
    bool active() const { return active_; }

    // Start-up: loads the default list when it exists, rebuilds and arms every slot.
    // A list that exists but cannot be read (held open by another program) is
    // reported by the exception that leaves here, and then read by `retries` as
    // soon as it can be, filling the list and arming as at start-up. Until then
    // a change reads it first, so saving never replaces it with the empty list.
    void loadDefaultAtStartup(Retries& retries);
    bool defaultUnread() const { return defaultUnread_; }
    // Parses the raw list into the task table and the visible list; an invalid
    // list leads to the recovery question.
    void rebuild();
    void armAll() { table_.armAll(); }

    // Appends `line`, or replaces the selected line when `replaceSelected`; rebuilds and saves.
    // A replaced slot is armed again. Returns false when nothing was left to replace
    // (the list was emptied or replaced meanwhile) and the line was appended instead.
    bool addOrApply(const std::string& line, bool replaceSelected);
    // Deletes the selected line, rebuilds and saves. Later tasks keep their armed flags.
    void deleteSelected();
    // Clears the raw list, rebuilds and saves.
    void empty();
    // Import: `beginImport` when the dialog opens, `importFrom` with the chosen file.
    void beginImport() { startupLoad_ = false; }
    void importFrom(const std::string& path);
    void exportTo(const std::string& path);

    // "Jetzt starten": the selected task starts at once through the shell, as
    // started by hand. Whether and when it starts on schedule stays as it was:
    // its armed flag and its record of starts are not touched. False when no line is selected.
    bool startSelectedNow();

    void planerTick() { planner_.tick(lines_); }
    // The planner's own records: what started, and its readings across a planned sleep.
    Planner& planner() { return planner_; }
    void aktiviererTick() { planner_.rearmTick(); }

private:
    void replaceLines(std::vector<std::string> lines);
    void readDefaultIfUnread();
    void saveDefault();
    void recover();
    void notifyChange() const;

    SchedulerPorts ports_;
    ListLocation location_;
    std::vector<std::string> lines_;
    std::optional<std::size_t> selection_;
    TaskTable table_;
    std::vector<std::string> listLines_;
    Planner planner_;
    bool startupLoad_ = true;
    bool active_ = true;
    bool defaultUnread_ = false;  // the default list exists but could not be read yet
    bool unsaved_ = false;
    std::function<void()> changed_;
};

}  // namespace tasks
