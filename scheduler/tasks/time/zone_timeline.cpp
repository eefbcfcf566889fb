#include "tasks/time/zone_timeline.h"

#include <algorithm>

#include "tasks/time/local_time.h"

namespace tasks {
namespace {

constexpr long long kHour = 3600;
// Looked at before the starting moment too: a minute that began then may still be running,
// and an hour the clock repeats may have begun before it.
constexpr long long kLookBack = 3 * kHour;

}  // namespace

ZoneTimeline::ZoneTimeline(Clock& clock, long long fromUtc, int days)
    : endUtc_(fromUtc + days * 24 * kHour) {
    // Offsets change at whole minutes and never twice within an hour: hourly
    // samples find every change, a halving search its minute.
    const long long begin = floorDiv(fromUtc - kLookBack, 60) * 60;
    int previous = clock.utcOffsetMinutesAt(begin);
    segments_.push_back({begin, previous});
    for (long long sample = begin + kHour; sample < endUtc_ + kHour; sample += kHour) {
        const int offset = clock.utcOffsetMinutesAt(sample);
        if (offset == previous) continue;
        long long unchanged = sample - kHour, changed = sample;
        while (changed - unchanged > 60) {
            const long long middle = unchanged + (changed - unchanged) / 120 * 60;
            (clock.utcOffsetMinutesAt(middle) == previous ? unchanged : changed) = middle;
        }
        segments_.push_back({changed, offset});
        largestSetBack_ = std::max(largestSetBack_, previous - offset);
        previous = offset;
    }
}

int ZoneTimeline::offsetMinutesAt(long long utcSecond) const {
    auto after = std::upper_bound(segments_.begin(), segments_.end(), utcSecond,
                                  [](long long utc, const Segment& s) { return utc < s.beginUtc; });
    return after == segments_.begin() ? segments_.front().offsetMinutes : std::prev(after)->offsetMinutes;
}

std::optional<long long> ZoneTimeline::firstMeeting(long long localMinute, long long notBeforeUtc,
                                                    int madeUpJumpMinutes) const {
    const long long local = localMinute * 60;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& segment = segments_[i];
        const bool last = i + 1 == segments_.size();
        const long long end = last ? 0 : segments_[i + 1].beginUtc;
        const long long pass = local - segment.offsetMinutes * 60LL;
        if (pass >= segment.beginUtc && (last || pass < end) && pass + 60 > notBeforeUtc) return pass;
        if (last) break;
        // The clock jumps forward at `end`: the minutes it passes over are met right after it.
        const int jump = segments_[i + 1].offsetMinutes - segment.offsetMinutes;
        const bool skipped = local >= end + segment.offsetMinutes * 60LL &&
                             local < end + segments_[i + 1].offsetMinutes * 60LL;
        if (skipped) {
            if (jump <= madeUpJumpMinutes && end + 60 > notBeforeUtc) return end;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tasks
