// What the session programs read from their command line, and the texts of the
// warning: tables of cases, bad parameters among them.
#include <gtest/gtest.h>

#include <string>

#include "core/session_program.h"

namespace {

using session::StartRequest;
using Kind = session::StartRequest::Kind;

struct ArgumentsCase {
    const char* commandLine;
    const char* arguments;
};

// argumentsOf drops the program name, quoted or not, and the blanks or tab after it, but keeps
// trailing blanks and the quotes around an argument. For example, "logoff.exe   120  " gives "120
// ".
TEST(SessionProgramTest, ArgumentsFollowTheProgramName) {
    const ArgumentsCase cases[] = {
        {"logoff.exe", ""},
        {"logoff.exe 120", "120"},
        {"logoff.exe   120  ", "120  "},
        {"logoff.exe\t120", "120"},
        {"\"C:\\Program Files\\Orvelta\\logoff.exe\" 120", "120"},
        {"\"C:\\Program Files\\Orvelta\\logoff.exe\"", ""},
        {"\"C:\\Ein Ordner\\poweroff.exe\"\"5\"", ""},  // no blank after the name: still the name
        {"C:\\Orvelta\\restart.exe \"120\"", "\"120\""},
        {"restart.exe 1 2", "1 2"},
        {"", ""},
    };
    for (const ArgumentsCase& c : cases) {
        // The command line is streamed with a failure so the row can be found.
        EXPECT_EQ(std::string(c.arguments), session::argumentsOf(c.commandLine)) << c.commandLine;
    }
}

struct RequestCase {
    const char* arguments;
    Kind kind;
    int seconds;
};

// parseStartRequest trims blanks, accepts one pair of enclosing quotes and leading zeros, and
// warns only for 1 to 3600. Empty or blank input means Now. Anything else is Invalid with seconds
// 0, including signs, units, decimals, several numbers, and a lone or unclosed quote.
TEST(SessionProgramTest, OnlyAWholeNumberOfSecondsFromOneToAnHourWarns) {
    const RequestCase cases[] = {
        {"", Kind::Now, 0},
        {"   ", Kind::Now, 0},
        {"\t", Kind::Now, 0},
        {"120", Kind::Warn, 120},
        {"1", Kind::Warn, 1},
        {"3600", Kind::Warn, 3600},
        {" 5 ", Kind::Warn, 5},
        {"\"120\"", Kind::Warn, 120},
        {"0120", Kind::Warn, 120},
        {"0", Kind::Invalid, 0},
        {"000", Kind::Invalid, 0},
        {"3601", Kind::Invalid, 0},
        {"99999999999999999999", Kind::Invalid, 0},  // no overflow into the range
        {"-5", Kind::Invalid, 0},
        {"+5", Kind::Invalid, 0},
        {"5s", Kind::Invalid, 0},
        {"2:00", Kind::Invalid, 0},
        {"1.5", Kind::Invalid, 0},
        {"1e3", Kind::Invalid, 0},
        {"zwei", Kind::Invalid, 0},
        {"120 30", Kind::Invalid, 0},
        {"/s", Kind::Invalid, 0},
        {"\"\"", Kind::Invalid, 0},
        {"\"", Kind::Invalid, 0},
        {"\"120", Kind::Invalid, 0},
        {"\xC2\xB9", Kind::Invalid, 0},  // superscript one
    };
    for (const RequestCase& c : cases) {
        const StartRequest request = session::parseStartRequest(c.arguments);
        // Quotes around the argument make blanks visible in a failure message.
        EXPECT_EQ(c.kind, request.kind) << '"' << c.arguments << '"';
        EXPECT_EQ(c.seconds, request.seconds) << '"' << c.arguments << '"';
    }
}

struct CountdownCase {
    // The program objects are namespace-level, so the reference outlives the array.
    const session::SessionProgram& program;
    int secondsLeft;
    const char* text;
};

// Minutes are not carried into hours, so 3600 gives 60:00 and 3599 gives 59:59. Seconds always
// have two digits, and negative values show 0:00. For example, 119 is 1 minute and 59 seconds,
// "1:59".
TEST(SessionProgramTest, CountdownShowsMinutesAndSeconds) {
    const CountdownCase cases[] = {
        {session::logoffProgram, 120, "Abmelden in 2:00"},
        {session::restartProgram, 120, "Neustart in 2:00"},
        {session::poweroffProgram, 120, "Ausschalten in 2:00"},
        {session::logoffProgram, 119, "Abmelden in 1:59"},
        {session::logoffProgram, 61, "Abmelden in 1:01"},
        {session::logoffProgram, 60, "Abmelden in 1:00"},
        {session::logoffProgram, 59, "Abmelden in 0:59"},
        {session::logoffProgram, 10, "Abmelden in 0:10"},
        {session::logoffProgram, 9, "Abmelden in 0:09"},
        {session::logoffProgram, 0, "Abmelden in 0:00"},
        {session::logoffProgram, -3, "Abmelden in 0:00"},
        {session::poweroffProgram, 3600, "Ausschalten in 60:00"},
        {session::restartProgram, 3599, "Neustart in 59:59"},
    };
    for (const CountdownCase& c : cases) {
        // The std::string is built from chars, so the text must end in its zero.
        EXPECT_EQ(std::string(c.text), session::countdownText(c.program, c.secondsLeft).chars) << c.secondsLeft;
    }
}

TEST(SessionProgramTest, ProgramsDifferInTitleAndFlags) {
    EXPECT_STREQ("Logoff", session::logoffProgram.title);
    EXPECT_STREQ("Reboot", session::restartProgram.title);
    EXPECT_STREQ("Shutdown", session::poweroffProgram.title);
    // These are the same flags the exitWindows texts of the session end test carry.
    EXPECT_EQ(4u, session::logoffProgram.flags);
    EXPECT_EQ(6u, session::restartProgram.flags);
    EXPECT_EQ(13u, session::poweroffProgram.flags);
}

struct StepCase {
    int total;
    std::uint64_t elapsedMs;
    int secondsLeft;
    unsigned msToNextSecond;
};

// The remaining seconds come from elapsed time, not from counted ticks: secondsLeft is total minus
// whole elapsed seconds, never below 0, and msToNextSecond is 1000 minus elapsed modulo 1000. For
// example, 120 s after 3500 ms leaves 120 − 3 = 117 with 1000 − 500 = 500 to wait. At 0 the wait
// stays 1000.
TEST(SessionProgramTest, CountdownStandsByTheTimeElapsed) {
    const StepCase cases[] = {
        {120, 0, 120, 1000},
        {120, 999, 120, 1},
        {120, 1000, 119, 1000},
        {120, 1015, 119, 985},
        {120, 3500, 117, 500},  // late ticks skip what has passed, no drift
        {2, 1999, 1, 1},
        {2, 2000, 0, 1000},
        {2, 5000, 0, 1000},
        {1, 0, 1, 1000},
        {3600, 3600000, 0, 1000},
    };
    for (const StepCase& c : cases) {
        const session::CountdownStep step = session::countdownStep(c.total, c.elapsedMs);
        EXPECT_EQ(c.secondsLeft, step.secondsLeft) << c.total << " s after " << c.elapsedMs << " ms";
        EXPECT_EQ(c.msToNextSecond, step.msToNextSecond) << c.total << " s after " << c.elapsedMs << " ms";
    }
}

TEST(SessionProgramTest, InvalidParameterNamesItAndWhatIsAllowed) {
    // The blanks around the parameter are trimmed before it is quoted; the whole text is compared
    // byte for byte.
    const std::string plain = session::invalidParameterText("  zwei ").chars;
    EXPECT_EQ("Ung\xC3\xBCltiger Parameter \xE2\x80\x9Ezwei\xE2\x80\x9C.\n\n"
              "Erlaubt ist eine Wartezeit in Sekunden von 1 bis 3600 (zuerst eine Warnung mit "
              "\xE2\x80\x9E" "Abbrechen\xE2\x80\x9C) oder gar kein Parameter (sofort).\n\n"
              "Die Sitzung wurde nicht beendet.",
              plain);

    // A long parameter is cut after 40 characters, never inside one.
    std::string umlauts;
    // This gives 50 two-byte characters, 100 bytes. Cut after 40 characters, the text keeps the
    // first 80 bytes and then the cut mark, so no character is split.
    for (int i = 0; i < 50; ++i) umlauts += "\xC3\xA4";  // ä
    const std::string cut = session::invalidParameterText(umlauts.c_str()).chars;
    EXPECT_NE(std::string::npos, cut.find("\xE2\x80\x9E" + umlauts.substr(0, 80) + "\xE2\x80\xA6\xE2\x80\x9C."));
    // Exactly 40 characters are not cut: the closing quote follows directly.
    const std::string forty(40, 'x');
    EXPECT_NE(std::string::npos, std::string(session::invalidParameterText(forty.c_str()).chars)
                                     .find("\xE2\x80\x9E" + forty + "\xE2\x80\x9C."));

    // Whatever the parameter, the text ends in its zero and keeps the closing lines.
    const std::string huge(5000, '9');
    const std::string bounded = session::invalidParameterText(huge.c_str()).chars;
    // Shorter than textCapacity leaves room for the terminating zero in a buffer of that size.
    EXPECT_LT(bounded.size(), session::textCapacity);
    EXPECT_NE(std::string::npos, bounded.find("Die Sitzung wurde nicht beendet."));
}

}  // namespace
