#pragma once
// The once-a-second due check, the launch of a due task and the re-arm countdown.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tasks/ports.h"
#include "tasks/list/task_table.h"
#include "tasks/planning/started_minutes.h"

namespace tasks {

// The start of a task: its file and parameters, in its folder, requested at `requested`.
StartRequest startRequestFor(const TaskFields& task, const Moment& requested, StartKind kind);

// A task's starts kept beyond the run: the task by its line and its place among
// identical lines before it, and the latest wall-clock minute it started for,
// with the minutes before it that the same start stands for (a make-up, a jump).
struct StartedMinute {
    std::string line;
    std::size_t place = 0;
    long long minute = 0;
    long long minutesBefore = 0;
};

class Planner {
public:
    // Re-arm ticks after the latest launch until every slot is armed again:
    // past the end of the minute in which the task fired.
    static constexpr int kRearmTicks = 62;
    // The largest forward change of the UTC offset whose skipped minutes are
    // made up (as cron does): a move to a far time zone starts no day's worth of tasks.
    static constexpr int kMaxMadeUpJumpMinutes = 180;
    // Readings further apart than this in UTC mean the planner did not run
    // (sleep, a stopped Planer, a handler that held the loop); nothing is made up then.
    static constexpr long long kMaxTickGapSeconds = 90;
    // Starts are remembered this many minutes back from now, for tasks no longer
    // listed too, and kept beyond the run: the clock may come back to their minute
    // when the time zone moves west, by up to 26 hours (from UTC+14 to UTC-12).
    static constexpr long long kKeptStartMinutes = 26 * 60;

    Planner(TaskTable& table, Clock& clock, Shell& shell, Timer& aktivierer)
        : table_(table), clock_(clock), shell_(shell), aktivierer_(aktivierer) {}

    // One tick of Planer over the tasks of `lines` (task n is line n - 1). A
    // failure ends the tick silently: the planner has nobody to report to.
    void tick(const std::vector<std::string>& lines) noexcept;

    // One tick of Aktivierer.
    void rearmTick();

    // Planer stops: minutes that pass until it runs again are not made up.
    void pause() { previous_.reset(); }
    // The planner slept by plan, sure that nothing was due, and woke on time: its
    // readings count as continuous up to the wall-clock second `localSecond` at
    // that offset, as if it had ticked through (a jump right after still makes
    // up what it skipped), also when it had no reading yet (started or switched
    // on while asleep). Only for a sleep during which Planer ran throughout.
    void continuousUntil(long long localSecond, int utcOffsetMinutes);
    // The list changed. A task is known by its line and its place among identical
    // lines: a line taken out and put back (deleted and added, replaced and added,
    // imported again) is, to the user, the task that started, and does not start
    // again for a minute it started for. What lines no longer listed started is
    // kept for kKeptStartMinutes, then forgotten.
    void listChanged(const std::vector<std::string>& lines);

    int rearmCounter() const { return rearmCounter_; }
    // The wall-clock minutes (see localMinute) the task in `slot` started for; none when it has not started.
    const StartedMinutes* startedMinutes(const std::vector<std::string>& lines, std::size_t slot) const;

    // The starts for minutes from `firstMinute` on, to be kept beyond the run.
    std::vector<StartedMinute> startsSince(long long firstMinute) const;
    // Starts kept from an earlier run: a task never starts twice for one minute, also across a restart.
    void restoreStarts(const std::vector<StartedMinute>& starts);
    // The task in `slot` started outside the planner (made up) for its minutes from `first` to `last`.
    void noteStarted(const std::vector<std::string>& lines, std::size_t slot, long long first, long long last);

private:
    struct Reading {
        long long localSecond;
        int utcOffsetMinutes;
    };
    // What a moment is compared by: date and time key texts, weekday digit, and
    // its local minute count for the record of starts.
    struct DueMinute {
        const std::string& date;
        std::string timeKey;
        char weekdayDigit;
        long long minute;
    };

    void makeUpSkippedMinutes(const Reading& before, const Moment& now,
                              const std::vector<std::string>& lines);
    // `requested` is the reading that found the tasks due: the starts are recorded under it.
    // The minutes a jump of the clock passed over: from `first` to before `end`.
    struct SkippedMinutes {
        long long first, end;
    };
    // In a make-up of minutes skipped by a jump, a rule task starts once however
    // many of its minutes were skipped, and not at all when it starts at the
    // jump's end itself anyway.
    void check(const DueMinute& due, const Moment& requested, const std::vector<std::string>& lines,
               std::optional<SkippedMinutes> skipped = std::nullopt);
    // The start record of the task in `slot`: its line, and its place among identical lines.
    StartedMinutes& startsOf(const std::vector<std::string>& lines, std::size_t slot);
    // The place of the line of `slot` among identical lines before it.
    std::size_t placeOf(const std::vector<std::string>& lines, std::size_t slot);
    // Started for the minutes from `first` to `last`.
    void fire(std::size_t slot, StartedMinutes& started, long long first, long long last, const Moment& requested);
    // Notes the start of the task in `slot` for the minutes from `first` to `last`.
    void note(std::size_t slot, StartedMinutes& started, long long first, long long last) const;

    TaskTable& table_;
    Clock& clock_;
    Shell& shell_;
    Timer& aktivierer_;
    int rearmCounter_ = 0;
    std::optional<Reading> previous_;
    // The local minutes each task started for, by line and place: a task never
    // starts twice for the same local date and minute, also when the clock goes back.
    std::unordered_map<std::string, std::vector<StartedMinutes>> started_;
    // Every line's place, worked out once after a change of the list when a
    // task is first due: a minute in which many tasks are due costs no count each.
    std::vector<std::size_t> places_;
};

}  // namespace tasks
