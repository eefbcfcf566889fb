#pragma once
// When tasks will start next, exactly as the planner will start them: at the
// task's minute on its weekdays or its date, at most once per minute, a minute
// skipped by a daylight-saving jump right after the jump, a repeated hour once,
// nothing while scheduling is off. The window shows it; the planner sleeps until it.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "tasks/ports.h"
#include "tasks/planning/task_scheduler.h"
#include "tasks/time/zone_timeline.h"

namespace tasks {

struct PlannedStart {
    std::size_t slot = 0;      // task n is in slot n
    long long taskMinute = 0;  // the wall-clock minute the task is set for (see localMinute)
    // When the planner starts it: that minute's beginning (before the forecast's
    // starting moment while the minute is running), or the end of a jump over it.
    long long utcSecond = 0;
    LocalTime local;           // the wall clock at utcSecond
};

class StartForecast {
public:
    // Weekday tasks come round within a week; a day more covers any daylight-saving night.
    static constexpr int kDays = 8;
    // A rule's minutes passed over before giving up: those the clock left behind
    // or skipped by a jump too far to make up (fourteen hours of every minute).
    static constexpr int kRuleMinutesLooked = 1000;

    // Looks forward from `fromUtc` (UTC seconds since 1970); a task minute that
    // began before it and has not ended counts, as the next tick would start it.
    StartForecast(const TaskScheduler& scheduler, Clock& clock, long long fromUtc);

    // The next start of the task in `slot`; none when it will not start again.
    std::optional<PlannedStart> next(std::size_t slot);
    // The earliest next start of all tasks; on a tie the first in the list.
    std::optional<PlannedStart> nextOfAll();

    // The zone is known up to here; a start planned beyond it assumes today's
    // rules of the zone stay, so a wake-up for it should come no later than this.
    long long horizonUtc() const { return zone_.endUtc(); }
    // The wall-clock second the clock shows at a UTC second, by the zone read.
    long long localSecondAt(long long utcSecond) const { return zone_.localSecondAt(utcSecond); }
    // The zone as it was read for this forecast.
    const ZoneTimeline& zone() const { return zone_; }

private:
    // The day (days since 1970) a dated task's date text names, when the planner can match it.
    std::optional<long long> dayOfDate(const std::string& text);

    const TaskScheduler& scheduler_;
    Clock& clock_;
    long long fromUtc_;
    ZoneTimeline zone_;
    long long firstMinute_;  // no task minute before this one can still be met
    std::unordered_map<std::string, std::optional<long long>> dates_;
};

// UTC seconds since 1970 of a reading.
long long utcSecondOf(const Moment& moment);

}  // namespace tasks
