#pragma once
// A start as it ended, as the shell reported it back, and what became of it afterwards.
#include <string>

#include "tasks/ports.h"

namespace tasks {

// What an outcome tells of a start: how the shell's open ended; that the
// process it gave has ended; or that the open has not come back for a long time.
enum class OutcomeEvent { Start, End, NoAnswer };
// An open that has not come back after this long (a prompt nobody answers) is
// reported, and no longer holds up the starts behind it.
constexpr int kShellAnswerSeconds = 30;

// A start as it ended: requested at `requested`, started or refused with the system's reason.
struct LaunchOutcome {
    Moment requested;
    std::string file;
    std::string parameters;
    bool started = false;
    std::string reason;  // the system's error text when not started
    StartKind kind = StartKind::Scheduled;
    OutcomeEvent event = OutcomeEvent::Start;
    // Start: the process the shell gave is watched under this number (0: it gave none).
    // End: the watch whose process ended.
    unsigned long long watch = 0;
    // End: the exit code as the system gives it, and how long the process ran.
    unsigned long exitCode = 0;
    long long runSeconds = 0;
};

}  // namespace tasks
