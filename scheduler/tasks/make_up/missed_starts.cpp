#include "tasks/make_up/missed_starts.h"

#include <algorithm>
#include <optional>

#include "tasks/time/local_time.h"
#include "tasks/rules/recurrence_rule.h"
#include "tasks/planning/start_forecast.h"
#include "tasks/history/start_status.h"
#include "tasks/time/time_key.h"
#include "tasks/time/zone_timeline.h"

namespace tasks {
namespace {

// The latest start of a rule from `first` to `nowMinute`: the latest day with one,
// then its starts in turn (at most a day's minutes).
long long latestRuleStart(const RecurrenceRule& rule, long long first, long long nowMinute) {
    for (long long day = floorDiv(nowMinute, 1440); day * 1440 + 1440 > first; --day) {
        std::optional<long long> start = firstStartFrom(rule, std::max(first, day * 1440));
        if (!start || *start > nowMinute) continue;
        long long latest = *start;
        while ((start = firstStartFrom(rule, latest + 1)) && *start <= nowMinute) latest = *start;
        return latest;
    }
    return first;
}

// The latest minute from `first` to `nowMinute` at which a weekday or rule task is
// due: a make-up stands for every minute it missed. A dated task is due once, at `first`.
long long latestDueMinute(const TaskFields& task, long long first, long long nowMinute) {
    if (task.rule) return latestRuleStart(*task.rule, first, nowMinute);
    int hour = 0, minute = 0;
    if (isDated(task) || !readTimeKey(task.timeKey, hour, minute)) return first;
    for (long long day = floorDiv(nowMinute, 1440); day * 1440 + 1440 > first; --day) {
        const long long due = day * 1440 + hour * 60 + minute;
        if (due <= nowMinute && due >= first && task.dayDigits.find(weekdayDigitOfDay(day)) != std::string::npos)
            return due;
    }
    return first;
}

// The latest wall-clock minute met from `sinceUtc` to now. In an hour the clock
// repeats, the minutes of its first pass were met though the clock now shows an
// earlier one: a make-up stands for them, or the second pass would start them again.
long long latestMetMinute(Clock& clock, long long sinceUtc, const Moment& now) {
    const long long nowUtc = utcSecondOf(now);
    const ZoneTimeline zone(clock, nowUtc, 0);
    long long latest = localMinute(now.local);
    // The clock goes back by an hour or two at most; every minute's offset is looked at.
    for (long long utc = std::max(sinceUtc, nowUtc - 3 * 3600); utc < nowUtc; utc += 60)
        latest = std::max(latest, floorDiv(zone.localSecondAt(utc), 60));
    return latest;
}

}  // namespace

std::vector<MissedStart> findMissedStarts(const TaskScheduler& scheduler, Clock& clock, long long sinceUtc,
                                          const Moment& now, const SessionPrograms& sessionPrograms) {
    std::vector<MissedStart> missed;
    const long long nowUtc = utcSecondOf(now);
    if (!scheduler.active() || sinceUtc >= nowUtc) return missed;
    const long long recentFrom = std::max(sinceUtc, nowUtc - kMakeUpSeconds);
    StartForecast dueNow(scheduler, clock, nowUtc);
    StartForecast recent(scheduler, clock, recentFrom);
    std::optional<StartForecast> older;
    if (sinceUtc < recentFrom) older.emplace(scheduler, clock, sinceUtc);

    const long long metMinute = latestMetMinute(clock, sinceUtc, now);
    const std::size_t last = scheduler.table().lastListedSlot(scheduler.lines().size());
    for (std::size_t slot = 1; slot <= last; ++slot) {
        // Due now, it starts now, and that start stands for a minute missed before it too;
        // what is not started for such a minute (a session program, a miss older than
        // 7 days) is told all the same.
        const std::optional<PlannedStart> current = dueNow.next(slot);
        const bool startsNow = current && current->utcSecond <= nowUtc;
        if (startsNow) missed.push_back({slot, current->taskMinute, current->taskMinute, MissedVerdict::DueNow});
        const std::optional<PlannedStart> miss = recent.next(slot);
        if (miss && miss->utcSecond <= nowUtc && !(startsNow && miss->taskMinute == current->taskMinute)) {
            const bool ends = sessionPrograms.endsSession(scheduler.table()[slot].path);
            const long long last = latestDueMinute(scheduler.table()[slot], miss->taskMinute, metMinute);
            if (ends || !startsNow)
                missed.push_back({slot, miss->taskMinute, last, ends ? MissedVerdict::EndsSession : MissedVerdict::Start});
        } else if (older) {
            const std::optional<PlannedStart> old = older->next(slot);
            if (old && old->utcSecond < recentFrom)
                missed.push_back({slot, old->taskMinute, old->taskMinute, MissedVerdict::TooOld});
        }
    }
    return missed;
}

std::string missedReason(const MissedStart& miss, Clock& clock) {
    const Moment when = clock.format(localTimeOfMinute(miss.minute));
    const std::string at = "verpasst am " + minuteText(when.date, when.time);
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
