/*
 * Stands in for the system calls behind ending a session. Every override appends one text line to
 * `calls` before it answers, so a test can compare the whole order of token, privilege and exit
 * calls as one list of strings. isNtFamily answers from `ntFamily`, and closeToken has no way to
 * fail.
 */
#pragma once
// A session system that records every call with its arguments and answers as
// told: each call succeeds unless its name is listed in `failing`.
#include <set>
#include <string>
#include <vector>

#include "core/session_end.h"

namespace fakes {

class FakeSessionSystem : public session::SessionSystem {
public:
    // The identifier the look-up hands out.
    static constexpr session::Luid shutdownLuid{19, 1};
    // What a refused request answers: ERROR_PRIVILEGE_NOT_HELD.
    static constexpr std::uint32_t refusedError = 1314;

    // Holds bare call names such as "lookupPrivilege" or "exitWindows", without the arguments that
    // `calls` records.
    std::set<std::string> failing;
    bool ntFamily = true;
    std::vector<std::string> calls;

    bool isNtFamily() override {
        calls.push_back("isNtFamily");
        return ntFamily;
    }
    bool openProcessToken(std::uint32_t access) override {
        calls.push_back("openProcessToken access=" + std::to_string(access));
        return succeeds("openProcessToken");
    }
    bool lookupPrivilege(const char* name, session::Luid& luid) override {
        calls.push_back(std::string("lookupPrivilege ") + name);
        if (!succeeds("lookupPrivilege")) return false;
        // The out parameter is written only on success, so a failed look-up leaves the caller's
        // Luid untouched.
        luid = shutdownLuid;
        return true;
    }
    bool adjustPrivileges(const session::PrivilegeChange& change) override {
        // Every field of the change goes into the line, with the Luid as low:high and the bool
        // printed as 0 or 1.
        calls.push_back("adjustPrivileges disableAll=" + std::to_string(change.disableAll) +
                        " count=" + std::to_string(change.count) + " luid=" + std::to_string(change.luid.low) +
                        ":" + std::to_string(change.luid.high) + " attributes=" +
                        std::to_string(change.attributes) + " previousStateBytes=" +
                        std::to_string(change.previousStateBytes));
        return succeeds("adjustPrivileges");
    }
    void closeToken() override { calls.push_back("closeToken"); }
    std::uint32_t exitWindows(std::uint32_t flags, std::uint32_t reason) override {
        calls.push_back("exitWindows flags=" + std::to_string(flags) + " reason=" + std::to_string(reason));
        // Unlike the other calls, this one answers with a code: 0 on success.
        return succeeds("exitWindows") ? 0 : refusedError;
    }

private:
    // A set holds each name at most once, so the count is 0 or 1.
    bool succeeds(const std::string& call) const { return failing.count(call) == 0; }
};

}  // namespace fakes
