#pragma once
// Which tasks had a due minute while the program was not running or the
// computer slept: each such task once, in table order, with what becomes of it.
#include <cstddef>
#include <string>
#include <vector>

#include "tasks/ports.h"
#include "tasks/make_up/session_programs.h"
#include "tasks/planning/task_scheduler.h"

namespace tasks {

// Misses up to this old are made up; older ones are only recorded.
constexpr long long kMakeUpSeconds = 7 * 86400LL;

enum class MissedVerdict {
    DueNow,       // due in the current minute: started now, at its minute, as the planner's next check may come after it
    Start,        // made up now
    TooOld,       // missed more than seven days ago
    EndsSession,  // the program's own logoff.exe, restart.exe or poweroff.exe: nobody wants the session to end right after the start
    Unrecorded,   // the record of it could not be written, so it could be made up again and again
};

struct MissedStart {
    std::size_t slot = 0;
    long long minute = 0;  // the wall-clock minute missed (the first one, when there were several)
    // The latest minute missed: the start made up now stands for it too, should the clock come back to it.
    long long lastMinute = 0;
    MissedVerdict verdict = MissedVerdict::Start;
};

// The tasks that were due between `sinceUtc` (the moment up to which every due
// task was seen to) and `now`; a task due in the current minute that has not
// started for it is DueNow.
std::vector<MissedStart> findMissedStarts(const TaskScheduler& scheduler, Clock& clock, long long sinceUtc,
                                          const Moment& now, const SessionPrograms& sessionPrograms);

// The history's short reason for a miss that is not started.
std::string missedReason(const MissedStart& miss, Clock& clock);

}  // namespace tasks
