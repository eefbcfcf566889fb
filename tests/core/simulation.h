#pragma once
// The promise of the program, checked by simulation: every due minute of every
// task gives exactly one start, or, where that cannot be, what the rules say
// (made up once after the program was not running or the computer slept, a line
// in the history, or nothing while scheduling is off). The real planner, its
// sleep, the make-up, its record and the last results run together against a
// fake clock, shell and files through random sequences of events; a reference
// model that knows only the calendar and the rules checks after every step.
#include <cstdint>
#include <string>
#include <vector>

namespace simulation {

enum class EventKind {
    Run,           // a: seconds that pass
    Show,          // the window is seen: the planner ticks every second
    Hide,          // hidden or minimised: the planner sleeps
    Suspend,       // a: seconds the computer sleeps
    Kill,          // the program is killed (or the power fails)
    KillAtShell,   // killed at its next start, between the record's write and the shell call
    Close,         // the program is closed
    Start,         // the program starts (b = 1: minimised)
    ClockSet,      // a: seconds the clock is set by hand (either way)
    ZoneMove,      // a: the new UTC offset in minutes (in a fixed zone)
    Toggle,        // "Deaktivieren" / "Aktivieren"
    Add,           // a: the task's number
    Apply,         // a: the line, b: the new task's number
    Delete,        // a: the line
    Import,        // a: the first task's number, b: how many (0: the same list again)
    Empty,         // the list emptied
    MakeUpOption,  // a: "Verpasste Aufgaben nachholen" on (1) or off (0)
    LockList,      // a: Aufgabenliste.txt unreadable (1) or readable again (0)
    LockRecord,    // a: Planerstand.txt unreadable (1) or readable again (0)
    LockOptions,   // a: Settings.ini unreadable (1) or readable again (0)
};

struct Event {
    EventKind kind;
    long long a = 0;
    long long b = 0;
};

struct Setup {
    bool germanZone = false;  // else a fixed offset
    int offsetMinutes = 60;
    long long startUtc = 0;
    bool makeUp = false;  // the options at the first start
    bool active = true;
    std::vector<long long> tasks;  // task numbers: the line of each is made from its number
};

struct Sequence {
    Setup setup;
    std::vector<Event> events;
};

struct Outcome {
    double taskDays = 0;  // tasks listed times days simulated
    std::size_t events = 0;
    std::size_t starts = 0;
    std::vector<std::string> violations;
};

// The task line of a task number: every kind of task the program knows, its
// own session programs and identical lines among them. The one place tasks are made.
std::string taskLine(long long number, long long startUtc);

Sequence randomSequence(std::uint64_t seed);
Outcome play(const Sequence& sequence);
// The shortest event list (and task list) found that still fails.
Sequence shrink(const Sequence& failing);
// As C++ text for a table row.
std::string describe(const Sequence& sequence);

}  // namespace simulation
