// The calls that end the session, in order and with their arguments, for both
// programs and for every call that can fail on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_session_system.h"

namespace {

using Calls = std::vector<std::string>;

// Each constant is the exact text the fake records for one call; the expected call lists below are
// built from them, so any change in how the fake writes a call must be made here too.
const std::string isNt = "isNtFamily";
const std::string openToken = "openProcessToken access=40";  // TOKEN_ADJUST_PRIVILEGES 0x20 | TOKEN_QUERY 0x8
const std::string lookUp = "lookupPrivilege SeShutdownPrivilege";
// The whole text is compared, so any changed argument of the privilege adjustment fails every case
// that reaches it.
const std::string enable = "adjustPrivileges disableAll=0 count=1 luid=19:1 attributes=2 previousStateBytes=16";
const std::string closeToken = "closeToken";
// The three requests differ only in their flags; the reason stays 0 in all of them.
const std::string logOff = "exitWindows flags=4 reason=0";
const std::string reboot = "exitWindows flags=6 reason=0";
const std::string switchOff = "exitWindows flags=13 reason=0";  // EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCE

// One row: the flags given to endSession, whether the fake reports the NT family, the calls made
// to fail, the calls expected in order, and whether the request succeeds (result 0) or returns the
// fake's refusedError.
struct SessionCase {
    const char* name;
    std::uint32_t flags;
    bool ntFamily;
    // Call names as in the first word of the texts above; they are inserted into the fake's
    // failing set.
    std::vector<std::string> failing;
    Calls expected;
    bool accepted;
};

// The rows pin down the order rules. A token that cannot be opened is followed by no lookup,
// adjustment or close. A failed lookup skips only the adjustment but still closes the token. A
// refused adjustment or a system outside the NT family still asks. Only a refused exitWindows
// changes the result.
const SessionCase sessionCases[] = {
    {"LogoffEnablesThePrivilegeThenLogsOff", session::logoffFlags, true, {},
     {isNt, openToken, lookUp, enable, closeToken, logOff}, true},
    {"RestartEnablesThePrivilegeThenRestarts", session::restartFlags, true, {},
     {isNt, openToken, lookUp, enable, closeToken, reboot}, true},
    {"PoweroffEnablesThePrivilegeThenSwitchesOff", session::poweroffFlags, true, {},
     {isNt, openToken, lookUp, enable, closeToken, switchOff}, true},
    {"OtherSystemsGoStraightToTheRequest", session::logoffFlags, false, {}, {isNt, logOff}, true},
    {"TokenThatCannotBeOpenedGoesStraightToTheRequest", session::restartFlags, true, {"openProcessToken"},
     {isNt, openToken, reboot}, true},
    {"FailedLookUpSkipsTheAdjustment", session::logoffFlags, true, {"lookupPrivilege"},
     {isNt, openToken, lookUp, closeToken, logOff}, true},
    {"RefusedPrivilegeStillAsks", session::restartFlags, true, {"adjustPrivileges"},
     {isNt, openToken, lookUp, enable, closeToken, reboot}, true},
    {"RefusedRequestIsReportedToTheCaller", session::logoffFlags, true, {"exitWindows"},
     {isNt, openToken, lookUp, enable, closeToken, logOff}, false},
};

class SessionEndTest : public ::testing::TestWithParam<SessionCase> {};

// Both the result and the full call list are checked, so an extra, missing or reordered call fails
// even when the result is right.
TEST_P(SessionEndTest, CallsInOrderWithTheirArguments) {
    const SessionCase& c = GetParam();
    fakes::FakeSessionSystem system;
    system.ntFamily = c.ntFamily;
    system.failing.insert(c.failing.begin(), c.failing.end());
    // A refused request returns the fake's own error code, not a generic failure.
    EXPECT_EQ(c.accepted ? 0u : fakes::FakeSessionSystem::refusedError, session::endSession(system, c.flags));
    EXPECT_EQ(c.expected, system.calls);
}

// Each instance is named after its row, so names must stay unique and made of letters, digits and
// underscores for GoogleTest to accept them.
INSTANTIATE_TEST_SUITE_P(Session, SessionEndTest, ::testing::ValuesIn(sessionCases),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

// When the window asks: the events it sees in order, and the requests they make.
enum class Event { Shown, Activated, ClickActivated, Clicked };

// One row: the window events in order, whether exitWindows fails, how many logoff requests reach
// the fake, and what the last event returned.
struct WindowCase {
    const char* name;
    std::vector<Event> events;
    bool refused;
    // Counted as recorded logOff texts, so refused requests count too.
    std::size_t requests;
    // What the last event reported: whether it asked, and the error it got.
    bool lastAsked;
    std::uint32_t lastError;
};

const std::uint32_t refused = fakes::FakeSessionSystem::refusedError;

// Activated then Shown gives one request, and Shown reports it did not ask. ClickActivated then
// Shown leaves that one request to Shown. A refusal does not stop later activations or inside
// clicks from asking again.
const WindowCase windowCases[] = {
    {"StartedWithoutActivationAsksOnce", {Event::Shown}, false, 1, true, 0},
    {"ActivationWhileShowingIsTheOneRequest", {Event::Activated, Event::Shown}, false, 1, false, 0},
    {"EveryLaterActivationAsksAgain", {Event::Shown, Event::Activated, Event::Activated}, true, 3, true, refused},
    {"RefusalIsReportedWithTheSystemsCode", {Event::Shown}, true, 1, true, refused},
    // A click on the close button of the inactive window activates it first: that must not ask.
    {"ActivationByAClickAsksNothing", {Event::Shown, Event::ClickActivated}, true, 1, false, 0},
    {"ClickInsideAsksAgain", {Event::Shown, Event::Clicked}, true, 2, true, refused},
    {"ClickInsideTheInactiveWindowAsksOnce", {Event::Shown, Event::ClickActivated, Event::Clicked}, true, 2, true,
     refused},
    {"ActivationByAClickBeforeTheShowingLeavesTheFirstRequest", {Event::ClickActivated, Event::Shown}, false, 1,
     true, 0},
};

class SessionWindowEvents : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SessionWindowEvents, AskAsOftenAsTheyShould) {
    const WindowCase& c = GetParam();
    fakes::FakeSessionSystem system;
    // Every exitWindows call then fails, so each request that is made still appears in the call
    // list.
    if (c.refused) system.failing.insert("exitWindows");
    // The flags are always the logoff ones, which is why requests are counted as logOff texts.
    session::SessionRequests requests(system, session::logoffFlags);
    // Only the last event's outcome is kept; each row has at least one event, so it is always
    // assigned before the checks.
    session::RequestOutcome last;
    for (Event event : c.events) {
        switch (event) {
        case Event::Shown: last = requests.shown(); break;
        // false: activated by other means than a click, which may ask.
        case Event::Activated: last = requests.activated(false); break;
        case Event::ClickActivated: last = requests.activated(true); break;
        case Event::Clicked: last = requests.clicked(); break;
        }
    }
    // Only the exact logOff texts are counted; token and privilege calls are ignored.
    EXPECT_EQ(c.requests, static_cast<std::size_t>(std::count(system.calls.begin(), system.calls.end(), logOff)));
    EXPECT_EQ(c.lastAsked, last.asked);
    EXPECT_EQ(c.lastError, last.error);
}

INSTANTIATE_TEST_SUITE_P(Session, SessionWindowEvents, ::testing::ValuesIn(windowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
