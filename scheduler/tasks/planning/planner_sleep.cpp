#include "tasks/planning/planner_sleep.h"

#include <algorithm>

#include "tasks/time/local_time.h"
#include "tasks/planning/start_forecast.h"

namespace tasks {
void RestingTimer::start() {
    if (resting_)
        wanted_ = true;
    else
        ticking_.start();
}

void RestingTimer::stop() {
    wanted_ = false;
    ticking_.stop();
}

void RestingTimer::rest(bool resting) {
    if (resting == resting_) return;
    if (resting) {
        wanted_ = ticking_.running();
        ticking_.stop();
    } else if (wanted_) {
        ticking_.start();
    }
    resting_ = resting;
}

PlannerSleep::PlannerSleep(TaskScheduler& scheduler, Clock& clock, WakeTimer& wake, RestingTimer& planer,
                           RestingTimer& aktivierer)
    : scheduler_(scheduler),
      clock_(clock),
      wake_(wake),
      planer_(planer),
      aktivierer_(aktivierer),
      check_([this](bool) { scheduler_.planerTick(); }) {}

long long PlannerSleep::nowUtc() const { return utcSecondOf(clock_.now()); }

void PlannerSleep::sleep() {
    if (asleep_) return;
    const long long utc = nowUtc();
    asleep_ = true;
    planer_.rest(true);
    aktivierer_.rest(true);
    aktiviererFrom_ = utc;
    plan(utc);
}

void PlannerSleep::awaken() {
    if (!asleep_) return;
    const long long utc = nowUtc();
    const bool continuous = onTime(utc);
    catchUpAktivierer(utc);
    wake_.cancel();
    planned_.reset();
    asleep_ = false;
    planer_.rest(false);
    aktivierer_.rest(false);
    if (continuous) vouch(utc - 1);
    check(utc, continuous);
}

void PlannerSleep::planerTick() {
    const long long utc = nowUtc();
    const bool continuous = lastCheck_ && utc >= *lastCheck_ && utc - *lastCheck_ <= Planner::kMaxTickGapSeconds;
    check(utc, continuous);
}

void PlannerSleep::woken() {
    if (!asleep_) return;
    const long long utc = nowUtc();
    if (planned_ && utc < *planned_) {
        // Woken before the moment (the clock was corrected meanwhile): sleep on.
        wake_.wakeAt(*planned_);
        return;
    }
    const bool continuous = onTime(utc);
    catchUpAktivierer(utc);
    if (continuous) vouch(utc - 1);
    check(utc, continuous);
    plan(utc);
}

void PlannerSleep::recompute() {
    // Whatever was checked, a task may be new or changed now.
    checkedUpTo_.reset();
    if (asleep_) plan(nowUtc());
}

void PlannerSleep::clockChanged() {
    if (!asleep_) return;  // Planer's next tick sees the change itself
    const long long utc = nowUtc();
    // A new time zone: the minutes it passes over are made up as by a ticking planner.
    if (onTime(utc)) vouch(utc - 1);
    catchUpAktivierer(utc);
    checkedUpTo_.reset();
    check(utc, false);
    plan(utc);
}

void PlannerSleep::resumed() {
    if (!asleep_) return;
    const long long utc = nowUtc();
    catchUpAktivierer(utc);
    checkedUpTo_.reset();
    check(utc, false);
    plan(utc);
}

void PlannerSleep::check(long long utc, bool continuous) {
    // Also when Planer is stopped: what was due now waits for an event or its minute's end.
    checkedUpTo_ = utc;
    if (!planer_.running()) return;
    check_(continuous);
    lastCheck_ = utc;
}

bool PlannerSleep::onTime(long long utc) const {
    return planned_ && utc <= *planned_ + Planner::kMaxTickGapSeconds;
}

void PlannerSleep::vouch(long long utc) {
    if (zone_ && plannedRunning_ && planer_.running())
        scheduler_.planner().continuousUntil(zone_->localSecondAt(utc), zone_->offsetMinutesAt(utc));
}

void PlannerSleep::catchUpAktivierer(long long utc) {
    // At most one countdown's worth: Aktivierer stops itself when it re-arms.
    for (int tick = 0; tick <= Planner::kRearmTicks && aktivierer_.running() && aktiviererFrom_ < utc; ++tick) {
        scheduler_.aktiviererTick();
        ++aktiviererFrom_;
    }
    // Stopped, or the clock was set: its next countdown counts from now.
    if (!aktivierer_.running() || aktiviererFrom_ > utc || utc - aktiviererFrom_ > Planner::kRearmTicks)
        aktiviererFrom_ = utc;
}

void PlannerSleep::plan(long long utc) {
    plannedRunning_ = planer_.running();
    try {
        planned_ = nextWake(utc);
    } catch (...) {
        // The forecast failed: look again at the next minute rather than sleep past a start.
        planned_ = (floorDiv(utc, 60) + 1) * 60;
    }
    if (planned_)
        wake_.wakeAt(*planned_);
    else
        wake_.cancel();
}

std::optional<long long> PlannerSleep::nextWake(long long utc) {
    std::optional<long long> wake;
    const auto consider = [&](long long at) {
        at = std::max(at, utc);
        if (!wake || at < *wake) wake = at;
    };
    if (aktivierer_.running()) {
        const int ticksLeft = std::max(1, Planner::kRearmTicks + 1 - scheduler_.planner().rearmCounter());
        consider(aktiviererFrom_ + ticksLeft);
    }
    if (!scheduler_.active()) return wake;
    StartForecast forecast(scheduler_, clock_, utc);
    zone_ = forecast.zone();
    const std::size_t last = scheduler_.table().lastListedSlot(scheduler_.lines().size());
    for (std::size_t slot = 1; slot <= last; ++slot) {
        // A time no format could read keeps a key the clock never shows: it never comes round.
        const std::optional<PlannedStart> start = forecast.next(slot);
        if (!start) continue;
        // A check after now was made before the clock was set back: it covers nothing now.
        const bool checked = checkedUpTo_ && *checkedUpTo_ <= utc && start->utcSecond <= *checkedUpTo_;
        // A start the last check left alone stays in the forecast until its minute ends.
        consider(checked ? start->utcSecond + 60 : start->utcSecond);
    }
    // Midnight, and the end of the stretch of the zone that was read.
    const long long today = floorDiv(zone_->localSecondAt(utc), 86400);
    if (const std::optional<long long> midnight =
            zone_->firstMeeting((today + 1) * 1440, utc, Planner::kMaxMadeUpJumpMinutes))
        consider(*midnight);
    consider(forecast.horizonUtc());
    return wake;
}

}  // namespace tasks
