/*
 * Keeps the minutes a task started for as sorted, non-touching spans: spanEnd searches them from
 * the newest, and add merges a new span into any it touches, then forgets spans ending too long
 * before the latest.
 */
#include "tasks/planning/started_minutes.h"

#include <algorithm>

namespace tasks {

std::optional<long long> StartedMinutes::spanEnd(long long minute) const {
    // The latest spans are asked for most: from the end.
    for (auto it = spans_.rbegin(); it != spans_.rend(); ++it) {
        // Spans are sorted and apart, so once one ends before `minute`, every earlier one does
        // too.
        if (it->last < minute) return std::nullopt;
        if (it->first <= minute) return it->last;
    }
    return std::nullopt;
}

void StartedMinutes::add(long long first, long long last, bool joinsLatest, long long keptMinutes) {
    if (joinsLatest && !spans_.empty() && spans_.back().last < first) first = spans_.back().first;
    // Spans that touch or overlap the new one become part of it.
    const auto from = std::lower_bound(spans_.begin(), spans_.end(), first,
                                       [](const Span& span, long long minute) { return span.last + 1 < minute; });
    auto to = from;
    // Example: with spans 1–3 and 7–9, adding 4–5 merges into 1–5; 7 is past 5 + 1, so 7–9 stays
    // apart.
    while (to != spans_.end() && to->first <= last + 1) {
        first = std::min(first, to->first);
        last = std::max(last, to->last);
        ++to;
    }
    const auto at = spans_.erase(from, to);
    spans_.insert(at, Span{first, last});
    const long long oldest = spans_.back().last - keptMinutes;
    spans_.erase(spans_.begin(), std::find_if(spans_.begin(), spans_.end(),
                                              [&](const Span& span) { return span.last >= oldest; }));
}

}  // namespace tasks
