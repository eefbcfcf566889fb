#pragma once
// While nobody sees the window the planner sleeps: Planer and Aktivierer rest,
// and one wake-up comes at the next minute in which a task can be due (or when
// the re-arm countdown ends, or at midnight). Each wake checks with the
// planner's own rules, so a wake at a wrong moment never loses a start.
#include <functional>
#include <optional>

#include "tasks/ports.h"
#include "tasks/planning/task_scheduler.h"
#include "tasks/time/zone_timeline.h"

namespace tasks {

// One of the scheduler's timers seen through the sleep: while it rests the real
// timer stands still and only whether it should run is kept.
class RestingTimer : public Timer {
public:
    explicit RestingTimer(Timer& ticking) : ticking_(ticking) {}
    void start() override;
    void stop() override;
    bool running() const override { return resting_ ? wanted_ : ticking_.running(); }
    void rest(bool resting);

private:
    Timer& ticking_;
    bool resting_ = false;
    bool wanted_ = false;
};

class PlannerSleep {
public:
    // The scheduler's Planer and Aktivierer must be `planer` and `aktivierer`.
    PlannerSleep(TaskScheduler& scheduler, Clock& clock, WakeTimer& wake, RestingTimer& planer,
                 RestingTimer& aktivierer);

    // One check of the planner; `continuous` tells that the planner watched
    // without a gap since its last check. By default the scheduler's Planer tick.
    void setCheck(std::function<void(bool continuous)> check) { check_ = std::move(check); }

    // The window can no longer be seen: the timers rest and the first wake is set.
    void sleep();
    // The window is seen again: it is checked at once, and then every second.
    void awaken();
    bool asleep() const { return asleep_; }

    // Planer's tick while awake.
    void planerTick();
    // The wake timer came.
    void woken();
    // The tasks or the activation changed: what is due next is worked out again.
    void recompute();
    // The time or the time zone was set.
    void clockChanged();
    // The computer woke from a suspend: the sleep did not go as planned.
    void resumed();

    // The moment the wake timer is set for; none while awake or with nothing to wait for.
    std::optional<long long> plannedWake() const { return planned_; }

private:
    long long nowUtc() const;
    // Checks as a Planer tick; `continuous` as for the check.
    void check(long long utc, bool continuous);
    // The sleep went to plan up to `utc`: the planner's readings count as continuous.
    void vouch(long long utc);
    bool onTime(long long utc) const;
    // Aktivierer's ticks that fell due while it rested, in one go.
    void catchUpAktivierer(long long utc);
    void plan(long long utc);
    std::optional<long long> nextWake(long long utc);

    TaskScheduler& scheduler_;
    Clock& clock_;
    WakeTimer& wake_;
    RestingTimer& planer_;
    RestingTimer& aktivierer_;
    std::function<void(bool)> check_;
    bool asleep_ = false;
    std::optional<long long> planned_;
    // Planer ran when the latest plan was made: the plan then covers every start
    // from that moment, and a wake on time vouches for it. Every start and stop of
    // Planer is a change of the activation, which makes a new plan.
    bool plannedRunning_ = false;
    // The zone as read for the latest plan: the readings a sleep vouches for are
    // those the clock would have shown under it, before a change of zone.
    std::optional<ZoneTimeline> zone_;
    std::optional<long long> lastCheck_;
    // Starts planned up to here were checked and nothing changed since: a start
    // the check left alone (its slot disarmed) waits for its minute to end.
    std::optional<long long> checkedUpTo_;
    // The second from which Aktivierer's rested ticks are counted.
    long long aktiviererFrom_ = 0;
};

}  // namespace tasks
