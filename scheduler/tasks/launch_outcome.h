#pragma once
// A start as it ended, as the shell reported it back.
#include <string>

#include "ports.h"

namespace tasks {

// A start as it ended: requested at `requested`, started or refused with the system's reason.
struct LaunchOutcome {
    Moment requested;
    std::string file;
    std::string parameters;
    bool started = false;
    std::string reason;  // the system's error text when not started
    StartKind kind = StartKind::Scheduled;
};

}  // namespace tasks
