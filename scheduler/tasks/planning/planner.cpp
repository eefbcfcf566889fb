#include "tasks/planning/planner.h"

#include <algorithm>
#include <unordered_set>

#include "tasks/time/local_time.h"
#include "tasks/time/time_key.h"

namespace tasks {

void Planner::tick(const std::vector<std::string>& lines) noexcept {
    if (lines.empty()) return;
    try {
        const Moment moment = clock_.now();
        TaskFields& now = table_[0];
        now.date = moment.date;
        // From the reading's numbers, not its text: see time_key.h.
        now.timeKey = timeKey(moment.local.hour, moment.local.minute);
        now.dayDigits.assign(1, moment.weekdayDigit);

        const std::optional<Reading> before = previous_;
        // Taken before anything can fail, so a failed launch never makes a span up twice.
        previous_ = Reading{localSecond(moment.local), moment.utcOffsetMinutes};
        if (before) makeUpSkippedMinutes(*before, moment, lines);
        check({now.date, now.timeKey, moment.weekdayDigit, localMinute(moment.local)}, moment, lines);
    } catch (...) {
        // Deliberately silent: see the declaration.
    }
}

// The local clock jumped forward while UTC went on as usual (daylight saving
// time began, or another time zone was chosen): the minutes it passed over are
// checked now, once each. A clock set forward moves UTC too and is not made up.
void Planner::makeUpSkippedMinutes(const Reading& before, const Moment& now,
                                   const std::vector<std::string>& lines) {
    const int jump = now.utcOffsetMinutes - before.utcOffsetMinutes;
    if (jump <= 0 || jump > kMaxMadeUpJumpMinutes) return;
    const long long nowSecond = localSecond(now.local);
    const long long utcGap = (nowSecond - now.utcOffsetMinutes * 60LL) -
                             (before.localSecond - before.utcOffsetMinutes * 60LL);
    if (utcGap < 0 || utcGap > kMaxTickGapSeconds) return;
    const long long first = before.localSecond / 60 + 1;
    const long long end = localMinute(now.local);
    for (long long minute = first; minute < end; ++minute) {
        const LocalTime when = localTimeOfMinute(minute);
        const Moment skipped = clock_.format(when);
        check({skipped.date, timeKey(when.hour, when.minute), skipped.weekdayDigit, minute}, now, lines,
              SkippedMinutes{first, end});
    }
}

void Planner::check(const DueMinute& due, const Moment& requested,
                    const std::vector<std::string>& lines, std::optional<SkippedMinutes> skipped) {
    const std::size_t last = table_.lastListedSlot(lines.size());
    for (std::size_t slot = 1; slot <= last; ++slot) {
        const TaskFields& task = table_[slot];
        // An invalid rule (no rule read) is a date that never comes, as for an older reader.
        if (task.rule) {
            // A rule may start in consecutive minutes: its record of starts, not
            // the armed flag (re-armed only a minute after the latest start), keeps
            // it to once a minute. Of the minutes a jump skipped it starts for the
            // first only: a start from the minute before the jump, still disarming
            // the task, must not keep it from that one.
            // That one start stands for every minute skipped.
            if (skipped && startsAt(*task.rule, skipped->end)) continue;
            if (!startsAt(*task.rule, due.minute)) continue;
            StartedMinutes& started = startsOf(lines, slot);
            if (started.has(due.minute)) continue;
            if (skipped)
                fire(slot, started, skipped->first, skipped->end - 1, requested);
            else
                fire(slot, started, due.minute, due.minute, requested);
            continue;
        }
        if (!table_.armed(slot) || task.timeKey != due.timeKey) continue;
        const bool today = isDated(task)
                               ? task.date == due.date
                               : task.dayDigits.find(due.weekdayDigit) != std::string::npos;
        if (!today) continue;
        StartedMinutes& started = startsOf(lines, slot);
        if (!started.has(due.minute)) fire(slot, started, due.minute, due.minute, requested);
    }
}

std::size_t Planner::placeOf(const std::vector<std::string>& lines, std::size_t slot) {
    if (places_.size() != lines.size()) {
        places_.resize(lines.size());
        std::unordered_map<std::string_view, std::size_t> seen;
        seen.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) places_[i] = seen[lines[i]]++;
    }
    return places_[slot - 1];
}

StartedMinutes& Planner::startsOf(const std::vector<std::string>& lines, std::size_t slot) {
    const std::string& line = lines[slot - 1];
    const std::size_t place = placeOf(lines, slot);
    std::vector<StartedMinutes>& starts = started_[line];
    if (starts.size() <= place) starts.resize(place + 1);
    return starts[place];
}

const StartedMinutes* Planner::startedMinutes(const std::vector<std::string>& lines, std::size_t slot) const {
    if (started_.empty()) return nullptr;
    const auto found = started_.find(lines[slot - 1]);
    if (found == started_.end()) return nullptr;
    const auto place = static_cast<std::size_t>(std::count(
        lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(slot - 1), lines[slot - 1]));
    if (place >= found->second.size() || found->second[place].empty()) return nullptr;
    return &found->second[place];
}

void Planner::note(std::size_t slot, StartedMinutes& started, long long first, long long last) const {
    // A rule that started at its every due minute since its latest start keeps one span.
    bool joins = false;
    const TaskFields& task = table_[slot];
    if (task.rule && !started.empty() && started.latest() < first) {
        const std::optional<long long> next = firstStartFrom(*task.rule, started.latest() + 1);
        joins = next && *next >= first;
    }
    started.add(first, last, joins, kKeptStartMinutes);
}

void Planner::fire(std::size_t slot, StartedMinutes& started, long long first, long long last,
                   const Moment& requested) {
    table_.disarm(slot);
    note(slot, started, first, last);
    const TaskFields& task = table_[slot];
    shell_.open(startRequestFor(task, requested, StartKind::Scheduled));
    rearmCounter_ = 1;
    aktivierer_.start();
}

StartRequest startRequestFor(const TaskFields& task, const Moment& requested, StartKind kind) {
    return {task.path, task.parameters, workingDirectory(task.path), requested, kind};
}

void Planner::continuousUntil(long long localSecond, int utcOffsetMinutes) {
    previous_ = Reading{localSecond, utcOffsetMinutes};
}

std::vector<StartedMinute> Planner::startsSince(long long firstMinute) const {
    std::vector<StartedMinute> starts;
    for (const auto& [line, places] : started_)
        for (std::size_t place = 0; place < places.size(); ++place)
            for (const StartedMinutes::Span& span : places[place].spans())
                if (span.last >= firstMinute) starts.push_back({line, place, span.last, span.last - span.first});
    // In a fixed order, so that the same starts are always kept alike.
    std::sort(starts.begin(), starts.end(), [](const StartedMinute& a, const StartedMinute& b) {
        if (a.line != b.line) return a.line < b.line;
        return a.place != b.place ? a.place < b.place : a.minute < b.minute;
    });
    return starts;
}

void Planner::restoreStarts(const std::vector<StartedMinute>& starts) {
    for (const StartedMinute& start : starts) {
        std::vector<StartedMinutes>& places = started_[start.line];
        if (places.size() <= start.place) places.resize(start.place + 1);
        places[start.place].add(start.minute - std::max(0LL, start.minutesBefore), start.minute, false, kKeptStartMinutes);
    }
}

void Planner::noteStarted(const std::vector<std::string>& lines, std::size_t slot, long long first, long long last) {
    note(slot, startsOf(lines, slot), first, last);
}

void Planner::listChanged(const std::vector<std::string>& lines) {
    places_.clear();
    if (started_.empty()) return;
    const std::unordered_set<std::string_view> listed(lines.begin(), lines.end());
    std::optional<long long> oldestKept;
    for (auto it = started_.begin(); it != started_.end();) {
        if (listed.count(it->first) != 0) {
            ++it;
            continue;
        }
        if (!oldestKept) oldestKept = localMinute(clock_.now().local) - kKeptStartMinutes;
        const bool recent = std::any_of(it->second.begin(), it->second.end(), [&](const StartedMinutes& minutes) {
            return !minutes.empty() && minutes.latest() >= *oldestKept;
        });
        it = recent ? std::next(it) : started_.erase(it);
    }
}

void Planner::rearmTick() {
    if (rearmCounter_ == kRearmTicks) {
        // Every slot, not only those of the current list: a slot left disarmed
        // past the end of a shortened list would silently block a task added there later.
        table_.armAll();
        aktivierer_.stop();
    }
    ++rearmCounter_;
}

}  // namespace tasks
