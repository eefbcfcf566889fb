// The calls that end the session, in order and with their arguments, for both
// programs and for every call that can fail on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_session_system.h"

namespace {

using Calls = std::vector<std::string>;

const std::string isNt = "isNtFamily";
const std::string openToken = "openProcessToken access=40";  // TOKEN_ADJUST_PRIVILEGES 0x20 | TOKEN_QUERY 0x8
const std::string lookUp = "lookupPrivilege SeShutdownPrivilege";
const std::string enable = "adjustPrivileges disableAll=0 count=1 luid=19:1 attributes=2 previousStateBytes=16";
const std::string closeToken = "closeToken";
const std::string logOff = "exitWindows flags=4 reason=0";
const std::string reboot = "exitWindows flags=6 reason=0";

struct SessionCase {
    const char* name;
    std::uint32_t flags;
    bool ntFamily;
    std::vector<std::string> failing;
    Calls expected;
    bool accepted;
};

const SessionCase sessionCases[] = {
    {"LogoffEnablesThePrivilegeThenLogsOff", session::logoffFlags, true, {},
     {isNt, openToken, lookUp, enable, closeToken, logOff}, true},
    {"RestartEnablesThePrivilegeThenRestarts", session::restartFlags, true, {},
     {isNt, openToken, lookUp, enable, closeToken, reboot}, true},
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

TEST_P(SessionEndTest, CallsInOrderWithTheirArguments) {
    const SessionCase& c = GetParam();
    fakes::FakeSessionSystem system;
    system.ntFamily = c.ntFamily;
    system.failing.insert(c.failing.begin(), c.failing.end());
    EXPECT_EQ(c.accepted, session::endSession(system, c.flags));
    EXPECT_EQ(c.expected, system.calls);
}

INSTANTIATE_TEST_SUITE_P(Session, SessionEndTest, ::testing::ValuesIn(sessionCases),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

}  // namespace
