#pragma once
// Many tasks of the probe due in one minute, and what became of them: the
// probe's own records and the scheduler's history.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "locale_moment.h"
#include "program_folder.h"

namespace e2e {

// `count` weekday tasks of the probe due at `due`, with the parameters "n1" to "n<count>".
std::vector<std::wstring> massTasks(const ProgramFolder& folder, const LocalMoment& due, int count);

struct MassLaunch {
    std::size_t probeStarts = 0;       // tasks the probe recorded at least once
    std::size_t startedInHistory = 0;  // tasks with a "gestartet" line in Protokoll.txt
    std::size_t endedInHistory = 0;    // tasks with a " | beendet | Code 0 nach" line
    std::size_t otherLines = 0;        // history lines that are neither, or a task's second line
    std::size_t extraStarts = 0;       // probe records beyond one per task
    ULONGLONG lastStartUtc = 0;        // the latest probe start, UTC FILETIME
};

// What became of the `count` tasks of massTasks so far.
MassLaunch massLaunchSoFar(const ProgramFolder& folder, int count);

}  // namespace e2e
