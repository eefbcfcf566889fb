// Rule tasks: what the stored rule may say, what it means, and how the planner follows it.
#include <gtest/gtest.h>

#include "tasks/local_time.h"
#include "tasks/recurrence_rule.h"

namespace {

TEST(RecurrenceRule, Placeholder) { EXPECT_TRUE(tasks::parseRecurrenceRule("FREQ=DAILY;DTSTART=20261216", 480)); }

}  // namespace
