#pragma once
// The minutes one task started for, each exactly: the clock may come back to a
// minute (the repeated hour, a zone moved west, a clock set back), and a task
// starts for it only if it did not start for it before.
#include <optional>
#include <vector>

namespace tasks {

// Spans of wall-clock minutes (see localMinute): every due minute of the task
// within a span counts as started. One start is a span of one minute; a start
// that stands for several missed minutes (a make-up, a jump of the clock) spans
// them. A task that starts at each of its due minutes keeps one span.
class StartedMinutes {
public:
    struct Span {
        long long first, last;
    };
    bool empty() const { return spans_.empty(); }
    // The latest minute started for.
    long long latest() const { return spans_.back().last; }
    // The last minute of the span that holds `minute`; none when it did not start for it.
    std::optional<long long> spanEnd(long long minute) const;
    bool has(long long minute) const { return spanEnd(minute).has_value(); }
    // Started for the minutes from `first` to `last`. `joinsLatest`: the task has no
    // due minute between the latest span and `first`, so the two become one.
    // What ended more than `keptMinutes` before the latest minute is forgotten.
    void add(long long first, long long last, bool joinsLatest, long long keptMinutes);
    const std::vector<Span>& spans() const { return spans_; }

private:
    std::vector<Span> spans_;  // by first minute, apart from each other
};

}  // namespace tasks
