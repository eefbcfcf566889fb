#pragma once
// A day as a rule writes it: YYYYMMDD (for DTSTART and UNTIL in the tests' rules).
#include <cstdio>
#include <string>

#include "tasks/time/local_time.h"

namespace testing_rules {

inline std::string dateText(long long day) {
    int year, month, dayOfMonth;
    tasks::civilFromDays(day, year, month, dayOfMonth);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, dayOfMonth);
    return text;
}

}  // namespace testing_rules
