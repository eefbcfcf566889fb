#pragma once
// The user's time zone over a stretch of days, read from the clock: the moments
// daylight saving time begins or ends, to the minute. With it the planner's
// wall-clock minutes are placed on the real time line, where a wake-up is set.
#include <optional>
#include <vector>

#include "tasks/ports.h"

namespace tasks {

class ZoneTimeline {
public:
    // The zone from a little before `fromUtc` (UTC seconds since 1970) to `days` days after it.
    ZoneTimeline(Clock& clock, long long fromUtc, int days);

    // The end of the stretch read; beyond it the last offset is assumed.
    long long endUtc() const { return endUtc_; }
    int offsetMinutesAt(long long utcSecond) const;
    // The wall-clock second the clock shows at a UTC second.
    long long localSecondAt(long long utcSecond) const { return utcSecond + offsetMinutesAt(utcSecond) * 60LL; }
    // The most the wall clock goes back at one change in the stretch, in minutes (0 when it never does).
    int largestSetBackMinutes() const { return largestSetBack_; }

    // When the planner meets wall-clock minute `localMinute`: the first UTC second
    // at which the clock shows it and whose minute has not ended by `notBeforeUtc`.
    // A minute skipped by a forward jump of at most `madeUpJumpMinutes` is met
    // right after the jump, as the planner makes it up. None when it is never met.
    std::optional<long long> firstMeeting(long long localMinute, long long notBeforeUtc,
                                          int madeUpJumpMinutes) const;

private:
    struct Segment {
        long long beginUtc;
        int offsetMinutes;
    };
    std::vector<Segment> segments_;  // in time order; each lasts until the next begins
    long long endUtc_;
    int largestSetBack_ = 0;
};

}  // namespace tasks
