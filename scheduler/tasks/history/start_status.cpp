/*
 * Builds the status line and the tip line from the scheduler's forecast, the last results and the
 * running starts, and works out when to compute them again. describeStarts sets the tip line first
 * and then the selected task's line. Through `shown`, it pulls refreshUtc down to the end of each
 * minute it displays. The text helpers below format moments and results for it.
 */
#include "tasks/history/start_status.h"

#include <algorithm>

#include "tasks/time/local_time.h"
#include "tasks/rules/rule_text.h"
#include "tasks/planning/running_starts.h"
#include "tasks/list/task_line.h"
#include "tasks/list/utf8_text.h"

namespace tasks {
namespace {

// A time's hours and minutes, such as "08:00" of "08:00:00", are its first five characters.
constexpr std::size_t kTimeKeyLength = 5;
const char kInactive[] = "Taskplaner deaktiviert";

// The shown start is over once its minute has passed: started or not, the next one is shown then.
long long minuteEndUtc(const PlannedStart& start) { return start.utcSecond - start.local.second + 60; }

}  // namespace

std::string minuteText(const std::string& date, const std::string& time) {
    return date + " " + std::string(leadingCharacters(time, kTimeKeyLength));
}

std::string startText(const LocalTime& when, Clock& clock) {
    const Moment formatted = clock.format(when);
    const char digit = weekdayDigitOfDay(daysFromCivil(when.year, when.month, when.day));
    return std::string(weekdayAbbreviation(digit)) + " " + minuteText(formatted.date, formatted.time);
}

std::string lastResultText(const HistoryEntry* last) {
    if (!last) return "noch nicht gestartet";
    const std::string when = "zuletzt " + minuteText(last->date, last->time);
    if (last->event == OutcomeEvent::End) return when + " gestartet, " + endText(last->exitCode, last->runSeconds);
    return last->started ? when + " gestartet" : when + " nicht gestartet: " + last->reason;
}

std::string endText(unsigned long exitCode, long long runSeconds) {
    return "beendet mit " + endResultText(exitCode, runSeconds);
}

std::string fileNameOf(const std::string& path) {
    // Either slash counts. A path without one is its own file name, and a path ending in a slash
    // gives an empty name.
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

StartStatus describeStarts(const TaskScheduler& scheduler, const LastResults& results, Clock& clock,
                           long long nowUtc, const RunningStarts* running) {
    StartForecast forecast(scheduler, clock, nowUtc);
    StartStatus status;
    // Nothing in the texts names "today", but a day's change is a cheap moment to look again;
    // beyond the forecast's horizon the zone's rules were assumed, not read.
    const long long localNow = forecast.localSecondAt(nowUtc);
    // Seconds to the next local midnight are added to nowUtc; at local 23:30 that is 1800 seconds.
    status.refreshUtc = std::min(forecast.horizonUtc(), nowUtc + (floorDiv(localNow, 86400) + 1) * 86400 - localNow);
    const auto shown = [&](const PlannedStart& start) {
        // Each start that is shown moves the refresh to the end of its minute at the latest.
        status.refreshUtc = std::min(status.refreshUtc, minuteEndUtc(start));
        return startText(start.local, clock);
    };

    if (!scheduler.active()) {
        status.tipLine = kInactive;
    } else if (const std::optional<PlannedStart> next = forecast.nextOfAll()) {
        status.tipLine = "Nächste Aufgabe: " + shown(*next) + " – " + fileNameOf(scheduler.table()[next->slot].path);
    } else {
        status.tipLine = "Keine Aufgabe geplant";
    }

    const std::optional<std::size_t> selected = scheduler.selection();
    // The table slot is one past the selection. With no selection, slot 0 or a slot past the
    // table's end, the line shows the tip line instead.
    const std::size_t slot = selected ? *selected + 1 : 0;
    if (slot == 0 || slot >= scheduler.table().size()) {
        status.line = status.tipLine;
        return status;
    }
    const TaskFields& task = scheduler.table()[slot];
    if (!scheduler.active()) {
        status.line = kInactive;
    } else if (isRuleTask(task) && !task.rule) {
        status.line = kInvalidRuleText;
    } else if (const std::optional<PlannedStart> next = forecast.next(slot)) {
        status.line = "Nächster Start: " + shown(*next);
    } else {
        status.line = "Kein Start geplant";
    }
    // A task that is still running shows since when it runs. Only otherwise is its last result
    // shown, looked up by path and parameters as the history names it.
    const std::optional<Moment> since = running ? running->since(task.path, task.parameters) : std::nullopt;
    status.line += ", " + (since ? runningText(*since, clock.now()) : lastResultText(results.find(task.path, task.parameters)));
    return status;
}

}  // namespace tasks
