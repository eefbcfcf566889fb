/*
 * Finds, for each listed task slot, whether it fell due between a given moment and now, using
 * three start forecasts: one from now, one from the start of the seven-day window and one from the
 * older moment. A task due in the current minute is DueNow. Otherwise a recent miss is made up, or
 * only reported for a session program. A miss found only before the window is TooOld. missedReason
 * turns a miss into the history's short text.
 */
#include "missed_starts.h"

#include <algorithm>
#include <optional>

#include "local_time.h"
#include "start_forecast.h"
#include "start_status.h"
#include "time_key.h"

namespace tasks {
namespace {

// The latest minute from `first` to `nowMinute` at which a weekday task is due; a
// dated task is due once, at `first`.
long long latestDueMinute(const TaskFields& task, long long first, long long nowMinute) {
    int hour = 0, minute = 0;
    if (isDated(task) || !readTimeKey(task.timeKey, hour, minute)) return first;
    // Walks back a day at a time from now's day while that day ends after first. For example, with
    // key 09:00 on every weekday, first Monday 08:00 and now Wednesday 10:00, Wednesday 09:00 is
    // returned.
    for (long long day = floorDiv(nowMinute, 1440); day * 1440 + 1440 > first; --day) {
        const long long due = day * 1440 + hour * 60 + minute;
        if (due <= nowMinute && due >= first && task.dayDigits.find(weekdayDigitOfDay(day)) != std::string::npos)
            return due;
    }
    return first;
}

}  // namespace

std::vector<MissedStart> findMissedStarts(const TaskScheduler& scheduler, Clock& clock, long long sinceUtc,
                                          const Moment& now, const SessionPrograms& sessionPrograms) {
    std::vector<MissedStart> missed;
    const long long nowUtc = utcSecondOf(now);
    // With the scheduler inactive, or the start not before now, there is nothing missed.
    if (!scheduler.active() || sinceUtc >= nowUtc) return missed;
    // Starts before this moment are only reported as too old, never made up.
    const long long recentFrom = std::max(sinceUtc, nowUtc - kMakeUpSeconds);
    StartForecast dueNow(scheduler, clock, nowUtc);
    StartForecast recent(scheduler, clock, recentFrom);
    std::optional<StartForecast> older;
    if (sinceUtc < recentFrom) older.emplace(scheduler, clock, sinceUtc);

    const std::size_t last = scheduler.table().lastListedSlot(scheduler.lines().size());
    for (std::size_t slot = 1; slot <= last; ++slot) {
        // A start due in the current minute stands alone: the slot is not looked at for older
        // misses.
        if (const std::optional<PlannedStart> current = dueNow.next(slot); current && current->utcSecond <= nowUtc) {
            missed.push_back({slot, current->taskMinute, current->taskMinute, MissedVerdict::DueNow});
            continue;
        }
        if (const std::optional<PlannedStart> miss = recent.next(slot); miss && miss->utcSecond <= nowUtc) {
            const bool ends = sessionPrograms.endsSession(scheduler.table()[slot].path);
            // Measured up to now's wall-clock minute, so the made-up start covers every later due
            // minute too.
            const long long last = latestDueMinute(scheduler.table()[slot], miss->taskMinute, localMinute(now.local));
            missed.push_back({slot, miss->taskMinute, last, ends ? MissedVerdict::EndsSession : MissedVerdict::Start});
        } else if (older) {
            const std::optional<PlannedStart> old = older->next(slot);
            // Consulted only when the window had no miss, and counted only if the start lies
            // before the window.
            if (old && old->utcSecond < recentFrom)
                missed.push_back({slot, old->taskMinute, old->taskMinute, MissedVerdict::TooOld});
        }
    }
    return missed;
}

std::string missedReason(const MissedStart& miss, Clock& clock) {
    const Moment when = clock.format(localTimeOfMinute(miss.minute));
    const std::string at = "verpasst am " + minuteText(when.date, when.time);
    // DueNow and Start fall through and get only the date text.
    switch (miss.verdict) {
    case MissedVerdict::TooOld: return at + ", älter als 7 Tage";
    case MissedVerdict::EndsSession: return at + ", beendet die Sitzung";
    case MissedVerdict::Unrecorded: return at + ", der Planerstand kann nicht gespeichert werden";
    case MissedVerdict::DueNow:
    case MissedVerdict::Start: break;
    }
    return at;
}

}  // namespace tasks
