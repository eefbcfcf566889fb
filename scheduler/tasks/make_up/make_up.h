#pragma once
// Missed tasks made up (the option "Verpasste Aufgaben nachholen"): at start-up
// and after a suspend, every task that was due while the program was not
// running or the computer slept starts once, in table order. What that needs is
// kept beside the list: the moment up to which every due task was seen to, and
// the latest starts. It is written before the starts it holds are handed to the
// shell, so a task never starts twice for one minute, also when the program is
// killed right after; and only when something changed, so an idle day writes nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tasks/planning/held_starts.h"
#include "tasks/history/launch_history.h"
#include "tasks/make_up/missed_starts.h"
#include "tasks/ports.h"
#include "tasks/make_up/session_programs.h"
#include "tasks/planning/task_scheduler.h"

namespace tasks {

struct MakeUpPlace {
    std::string recordPath;     // the record beside the list
    std::string programFolder;  // with its trailing backslash: its session programs are never made up
    // The launch history, oldest file first: which starts reached it.
    std::vector<std::string> historyPaths;
};

class MakeUp {
public:
    // A miss that is not started, for the launch history.
    using Missed = std::function<void(const LaunchOutcome& outcome)>;
    // The record could not be written; told once a run.
    using Report = std::function<void(const std::string& text)>;

    // `starts` is the planner's shell.
    MakeUp(TaskScheduler& scheduler, Clock& clock, HeldStarts& starts, ListFiles& files, PathNames& names,
           MakeUpPlace place, Missed missed, Report report);

    bool enabled() const { return enabled_; }
    // The option as stored, or switched on while running: watched from now on.
    void setEnabled(bool enabled);
    // Settings.ini cannot be read at start-up: the default holds and nothing is made
    // up, but the record is read and kept as with the option on, so that a later run
    // that reads "Nachholen=1" does not make up what this one started. The start-up's
    // make-up need not wait for the options; read late, they come through setEnabled.
    void optionsUnreadable();
    // Switched by the user. Switched on before the start-up's make-up (which waits
    // for the list, the options and the record), it watches from now on too: what
    // fell due while the option was off is not made up, and the record, written
    // before it was off, knows nothing of what started meanwhile.
    void switchedByUser(bool enabled);

    // Once, after the list and the options are read: what was missed while the
    // program was not running is made up (the record's starts are the planner's again).
    // A record that exists but cannot be read throws; call again until it does not.
    // Until then no start is made: the record may hold it, and it is made up once read.
    // Switched off meanwhile (or before it, having been on), the planner starts again;
    // the record is still read for its unconfirmed starts, and nothing is made up.
    void startUp();
    bool recordUnread() const { return startedUp_ && !recordRead_; }
    // One check of the planner; `continuous`: it watched without a gap since the last one.
    void check(bool continuous);
    // The list or the activation changed, or the clock was set: nothing
    // before now is made up later (a task added for a minute passed, a clock set forward),
    // also by the start-up's make-up when it comes after the change.
    void watchFromNow();
    // The computer is about to sleep, and is awake again: what fell due meanwhile is made up.
    void suspending();
    void resumed();
    // The outcome of a start reached the history. Until then the start is kept in
    // the record as unconfirmed: a run ended between the record's write and the
    // history line leaves a start that may not have happened, and the next start-up
    // gives it the line that says so (a start is never made twice for one minute).
    void recorded(const LaunchOutcome& outcome);

private:
    // The record is kept: the option is on, or it cannot be read.
    bool keepsRecord() const { return enabled_ || optionsUnreadable_; }
    void makeUpSince(long long sinceUtc, const Moment& now);
    // False when the record could not be written (told once a run).
    bool writeRecord();
    void handing(const StartRequest& start);
    void reportUnconfirmed(const std::vector<LaunchOutcome>& unconfirmed);

    TaskScheduler& scheduler_;
    Clock& clock_;
    HeldStarts& starts_;
    ListFiles& files_;
    MakeUpPlace place_;
    SessionPrograms sessionPrograms_;
    Missed missed_;
    Report report_;
    bool enabled_ = false;
    bool optionsUnreadable_ = false;
    bool startedUp_ = false;
    // The record was read (or found missing, or not needed with the option off) at start-up.
    bool recordRead_ = false;
    // The option was on before the start-up's make-up: the record is read even if it is
    // switched off before that succeeds, for the starts it notes as unconfirmed.
    bool recordWanted_ = false;
    bool reported_ = false;
    long long watchedUntil_ = 0;
    // A change before the start-up's make-up: nothing before it is made up then.
    std::optional<long long> changedBeforeStartUp_;
    // Up to when it was seen to before the computer went to sleep: the span made up at the resume.
    std::optional<long long> suspendedAt_;
    // Starts handed to the shell whose outcome has not reached the history, as not started.
    std::vector<LaunchOutcome> handed_;
};

}  // namespace tasks
