/*
 * Two helpers for measured timings: median works on its own copy, and printSeries prints the
 * sorted values and their median as whole milliseconds.
 */
#pragma once
// Series of measured milliseconds, as the figures print them.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace e2e {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count averages the two middle values: for 1, 2, 3, 4 the middle index is 2, giving
    // (2 + 3) / 2 = 2.5; an empty series gives 0.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline void printSeries(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("  %s, ms:", what);
    for (double value : values) std::printf(" %.0f", value);
    std::printf("; median %.0f\n", median(values));
}

}  // namespace e2e
