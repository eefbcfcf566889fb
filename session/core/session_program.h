#pragma once
// What the three session programs know before any window: which program they
// are, what their one parameter asks for, and the texts of the warning. No
// <windows.h> and no heap: the programs stay small, the rules are tested natively.
#include <cstddef>
#include <cstdint>

#include "core/session_end.h"

namespace session {

// One program built from the common source: its application title, the flags it
// ends the session with, and the word its countdown starts with.
struct SessionProgram {
    const char* title;
    std::uint32_t flags;
    const char* countdownWord;
};

constexpr SessionProgram logoffProgram{"Logoff", logoffFlags, "Abmelden"};
constexpr SessionProgram restartProgram{"Reboot", restartFlags, "Neustart"};
constexpr SessionProgram poweroffProgram{"Shutdown", poweroffFlags, "Ausschalten"};

// The warning's count may run from 1 second to one hour.
constexpr int shortestWarning = 1;
constexpr int longestWarning = 3600;

// What the command line asks for: end the session at once (no parameter), warn
// for `seconds` first, or nothing at all (a parameter that is not a count).
struct StartRequest {
    enum class Kind { Now, Warn, Invalid } kind = Kind::Now;
    int seconds = 0;
};

// The parameters of a whole command line (UTF-8): what follows the program name,
// which is either quoted or ends at the first blank, as Windows splits it.
const char* argumentsOf(const char* commandLine);

// `arguments`: the text after the program name. Blanks around it do not count;
// one pair of quotes around the number is allowed, as Windows quotes an argument.
// Only the digits of a whole number from 1 to 3600 warn; anything else, a second
// parameter included, is Invalid, so that a typo never ends a session.
StartRequest parseStartRequest(const char* arguments);

// Room for every text below with its terminating zero.
constexpr std::size_t textCapacity = 512;
struct Text {
    char chars[textCapacity] = {};
};

// "Abmelden in 2:00": the program's word and the seconds left as m:ss.
Text countdownText(const SessionProgram& program, int secondsLeft);

// The message for a parameter that is no count (UTF-8): the parameter as given
// (cut after 40 characters), what is allowed, and that nothing was ended.
Text invalidParameterText(const char* arguments);

// Where a countdown of `totalSeconds` stands `elapsedMs` after it started: the
// seconds left (never below 0), and how long until the next whole second of it.
struct CountdownStep {
    int secondsLeft;
    unsigned msToNextSecond;
};
CountdownStep countdownStep(int totalSeconds, std::uint64_t elapsedMs);

}  // namespace session
