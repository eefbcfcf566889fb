#pragma once
// A rule said in German for the list and the rule dialog: "alle 15 Min.
// 08:00–17:45 Mo–Fr", "alle 2 Wochen Mo", "monatlich am letzten Fr", "monatlich am 1.".
#include <string>

#include "tasks/rules/recurrence_rule.h"

namespace tasks {

// Shown instead of a rule this program cannot follow.
inline constexpr const char kInvalidRuleText[] = "Regel ungültig";

std::string describeRule(const RecurrenceRule& rule);

}  // namespace tasks
