#pragma once
// What the window tells about starts: the status line under the list (the
// selected task's next start and last result, or the next task of all) and the
// second line of the notification-area tip, and when they next change by
// themselves, without a change to the list, the clock or the activation.
#include <optional>
#include <string>

#include "tasks/history/last_results.h"
#include "tasks/ports.h"
#include "tasks/planning/start_forecast.h"
#include "tasks/planning/task_scheduler.h"

namespace tasks {

struct StartStatus {
    std::string line;     // "Nächster Start: Mi 16.12.2026 08:00, zuletzt ..." or the next task of all
    std::string tipLine;  // "Nächste Aufgabe: ...", "Keine Aufgabe geplant" or "Taskplaner deaktiviert"
    long long refreshUtc = 0;  // recompute at this UTC second at the latest
};

class RunningStarts;

// The status at `nowUtc` (UTC seconds since 1970). A selected task that runs
// shows "läuft seit 08:00" in place of its last result.
StartStatus describeStarts(const TaskScheduler& scheduler, const LastResults& results, Clock& clock,
                           long long nowUtc, const RunningStarts* running = nullptr);

// "15.12.2026 08:00": a reading's date and the hours and minutes of its time.
std::string minuteText(const std::string& date, const std::string& time);
// "Mi 16.12.2026 08:00": the weekday as the list names it, the short date and the
// hours and minutes of the long time, as the list shows a task's time.
std::string startText(const LocalTime& when, Clock& clock);
// "zuletzt 15.12.2026 08:00 gestartet", "... nicht gestartet: <reason>", "zuletzt
// 16.12.2026 08:00 gestartet, beendet mit Code 0 nach 0:03:12", or "noch nicht gestartet".
std::string lastResultText(const HistoryEntry* last);
// "beendet mit Code 0 nach 0:03:12".
std::string endText(unsigned long exitCode, long long runSeconds);
// The file name of a path: what follows its last backslash.
std::string fileNameOf(const std::string& path);

}  // namespace tasks
