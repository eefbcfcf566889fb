/*
 * Predicts when scheduled tasks next start. A ZoneTimeline read once for the stretch maps
 * wall-clock task minutes to UTC seconds. next tries one slot's single date, or its weekdays
 * across the stretch. nextOfAll keeps the earliest result over all slots. Minutes before
 * firstMinute_ are skipped, as is the minute the planner last started. Parsed dates are cached
 * between calls.
 */
#include "start_forecast.h"

#include "local_time.h"

namespace tasks {
namespace {

long long floorDiv(long long value, long long divisor) {
    return (value >= 0 ? value : value - divisor + 1) / divisor;
}

LocalTime localTimeOfSecond(long long second) {
    LocalTime when = localTimeOfMinute(floorDiv(second, 60));
    // Second -1 gives minute -1, which is 1969-12-31 23:59, and second 59: floor division keeps
    // the second within 0..59 before 1970.
    when.second = static_cast<int>(second - floorDiv(second, 60) * 60);
    return when;
}

}  // namespace

std::optional<int> minuteOfDay(const std::string& key) {
    const auto digit = [&key](std::size_t i) { return key[i] >= '0' && key[i] <= '9' ? key[i] - '0' : -1; };
    // Only the exact "HH:MM" shape counts: "7:30" and "24:00" give none, while "07:30" gives 450.
    if (key.size() != 5 || key[2] != ':') return std::nullopt;
    const int h1 = digit(0), h2 = digit(1), m1 = digit(3), m2 = digit(4);
    if (h1 < 0 || h2 < 0 || m1 < 0 || m2 < 0) return std::nullopt;
    const int hour = h1 * 10 + h2, minute = m1 * 10 + m2;
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

long long utcSecondOf(const Moment& moment) {
    return localSecond(moment.local) - moment.utcOffsetMinutes * 60LL;
}

// If the clock is set back 60 minutes somewhere in the stretch, firstMinute_ lies an hour before
// the current local minute, so the minutes of the repeated hour are still planned.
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
    // Slots are 1-based: slot n reads table[n] and belongs to list line n-1, so slot 0, or a slot
    // past either size, gives none.
    if (slot == 0 || slot > lines.size() || slot >= table.size()) return std::nullopt;
    const TaskFields& task = table[slot];
    const std::optional<int> minute = minuteOfDay(task.timeKey);
    if (!minute) return std::nullopt;
    const std::optional<long long> started = scheduler_.planner().lastStartMinute(lines, slot);

    const auto planned = [&](long long taskMinute) -> std::optional<PlannedStart> {
        // Never twice for one minute: a task that started for it waits for its next one.
        if (taskMinute < firstMinute_ || (started && *started == taskMinute)) return std::nullopt;
        const std::optional<long long> utc =
            zone_.firstMeeting(taskMinute, fromUtc_, Planner::kMaxMadeUpJumpMinutes);
        if (!utc) return std::nullopt;
        return PlannedStart{slot, taskMinute, *utc, localTimeOfSecond(zone_.localSecondAt(*utc))};
    };
    if (task.dayDigits == kDatedDigits) {
        const std::optional<long long> day = dayOfDate(task.date);
        // A dated task has only one candidate minute; if that minute is skipped or already
        // started, there is no later one.
        return day ? planned(*day * 1440 + *minute) : std::nullopt;
    }
    const long long firstDay = floorDiv(firstMinute_, 1440);
    // kDays + 1 days are tried, starting from the day of firstMinute_; the first listed weekday
    // whose minute planned accepts is returned.
    for (long long day = firstDay; day <= firstDay + kDays; ++day) {
        if (task.dayDigits.find(weekdayDigitOfDay(day)) == std::string::npos) continue;
        if (std::optional<PlannedStart> start = planned(day * 1440 + *minute)) return start;
    }
    return std::nullopt;
}

std::optional<PlannedStart> StartForecast::nextOfAll() {
    std::optional<PlannedStart> earliest;
    const std::size_t last = std::min(scheduler_.lines().size(), scheduler_.table().size() - 1);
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
        // A date the clock reads but formats differently is refused, because the planner would
        // never see that text. Refusals are cached as none too.
        if (clock_.format(*date).date == text) day = daysFromCivil(date->year, date->month, date->day);
    }
    dates_.emplace(text, day);
    return day;
}

}  // namespace tasks
