#include "tasks/planning/start_forecast.h"

#include <algorithm>

#include "tasks/time/local_time.h"
#include "tasks/time/time_key.h"

namespace tasks {
namespace {

LocalTime localTimeOfSecond(long long second) {
    LocalTime when = localTimeOfMinute(floorDiv(second, 60));
    when.second = static_cast<int>(second - floorDiv(second, 60) * 60);
    return when;
}

}  // namespace

long long utcSecondOf(const Moment& moment) {
    return localSecond(moment.local) - moment.utcOffsetMinutes * 60LL;
}

StartForecast::StartForecast(const TaskScheduler& scheduler, Clock& clock, long long fromUtc)
    : scheduler_(scheduler),
      clock_(clock),
      fromUtc_(fromUtc),
      zone_(clock, fromUtc, kDays),
      // A minute still running counts, and after the clock is set back a minute shown before comes again.
      firstMinute_(floorDiv(zone_.localSecondAt(fromUtc), 60) - zone_.largestSetBackMinutes()) {}

std::optional<PlannedStart> StartForecast::next(std::size_t slot) {
    if (!scheduler_.active()) return std::nullopt;
    const std::vector<std::string>& lines = scheduler_.lines();
    const TaskTable& table = scheduler_.table();
    if (slot == 0 || slot > lines.size() || slot >= table.size()) return std::nullopt;
    const TaskFields& task = table[slot];
    int hour = 0, minuteOfHour = 0;
    // A key the clock never shows (a time no format could read) never comes round.
    if (!readTimeKey(task.timeKey, hour, minuteOfHour)) return std::nullopt;
    const int minute = hour * 60 + minuteOfHour;
    const StartedMinutes* started = scheduler_.planner().startedMinutes(lines, slot);

    const auto planned = [&](long long taskMinute) -> std::optional<PlannedStart> {
        // Never twice for one minute: a task that started for it waits for its next one.
        if (taskMinute < firstMinute_ || (started && started->has(taskMinute))) return std::nullopt;
        const std::optional<long long> utc =
            zone_.firstMeeting(taskMinute, fromUtc_, Planner::kMaxMadeUpJumpMinutes);
        if (!utc) return std::nullopt;
        return PlannedStart{slot, taskMinute, *utc, localTimeOfSecond(zone_.localSecondAt(*utc))};
    };
    if (task.rule || isRuleTask(task)) {
        if (!task.rule) return std::nullopt;
        // Minutes the clock will not show again, or that started already, are passed over.
        long long from = firstMinute_;
        for (int looked = 0; looked < kRuleMinutesLooked; ++looked) {
            const std::optional<long long> taskMinute = firstStartFrom(*task.rule, from);
            if (!taskMinute) return std::nullopt;
            if (std::optional<PlannedStart> start = planned(*taskMinute)) {
                // In an hour the clock repeats, a later minute of the rule can come
                // first: one met in the first pass before this one's second pass.
                const int setBack = zone_.offsetMinutesAt(fromUtc_) - zone_.offsetMinutesAt(start->utcSecond);
                const long long lastAhead = *taskMinute + std::max(0, setBack);
                for (long long later = *taskMinute + 1; later <= lastAhead;) {
                    const std::optional<long long> other = firstStartFrom(*task.rule, later);
                    if (!other || *other > lastAhead) break;
                    const std::optional<PlannedStart> sooner = planned(*other);
                    if (sooner && sooner->utcSecond < start->utcSecond) start = sooner;
                    later = *other + 1;
                }
                return start;
            }
            const std::optional<long long> spanEnd = started ? started->spanEnd(*taskMinute) : std::nullopt;
            from = (spanEnd ? *spanEnd : *taskMinute) + 1;
        }
        return std::nullopt;
    }
    if (isDated(task)) {
        const std::optional<long long> day = dayOfDate(task.date);
        return day ? planned(*day * 1440 + minute) : std::nullopt;
    }
    const long long firstDay = floorDiv(firstMinute_, 1440);
    for (long long day = firstDay; day <= firstDay + kDays; ++day) {
        if (task.dayDigits.find(weekdayDigitOfDay(day)) == std::string::npos) continue;
        if (std::optional<PlannedStart> start = planned(day * 1440 + minute)) return start;
    }
    return std::nullopt;
}

std::optional<PlannedStart> StartForecast::nextOfAll() {
    std::optional<PlannedStart> earliest;
    const std::size_t last = scheduler_.table().lastListedSlot(scheduler_.lines().size());
    for (std::size_t slot = 1; slot <= last; ++slot) {
        const std::optional<PlannedStart> start = next(slot);
        if (start && (!earliest || start->utcSecond < earliest->utcSecond)) earliest = start;
    }
    return earliest;
}

// The planner matches a dated task by the text of today's date: the text must be
// a date, and that date must be written exactly so.
std::optional<long long> StartForecast::dayOfDate(const std::string& text) {
    const auto known = dates_.find(text);
    if (known != dates_.end()) return known->second;
    std::optional<long long> day;
    if (const std::optional<LocalTime> date = clock_.readDate(text)) {
        if (clock_.format(*date).date == text) day = daysFromCivil(date->year, date->month, date->day);
    }
    dates_.emplace(text, day);
    return day;
}

}  // namespace tasks
