/*
 * Enables the shutdown privilege through SessionSystem (open the token, look it up, adjust,
 * close), then asks the system to end the session. SessionRequests decides which window events
 * make that request.
 */
#include "core/session_end.h"

namespace session {

std::uint32_t endSession(SessionSystem& system, std::uint32_t flags) {
    // Only the NT family knows privileges; elsewhere anyone may end the session.
    if (system.isNtFamily() && system.openProcessToken(tokenAdjustPrivileges | tokenQuery)) {
        Luid luid;
        if (system.lookupPrivilege(shutdownPrivilege, luid)) {
            PrivilegeChange change;
            change.count = 1;
            change.luid = luid;
            change.attributes = privilegeEnabled;
            change.previousStateBytes = previousStateBytes;
            // The result is not checked; exitWindows is called either way.
            system.adjustPrivileges(change);
        }
        system.closeToken();
    }
    return system.exitWindows(flags, 0);
}

// asked_ is also set by activations and clicks, so a showing after one of them asks nothing.
RequestOutcome SessionRequests::shown() { return asked_ ? RequestOutcome{} : ask(); }

RequestOutcome SessionRequests::activated(bool byClick) { return byClick ? RequestOutcome{} : ask(); }

RequestOutcome SessionRequests::clicked() { return ask(); }

RequestOutcome SessionRequests::ask() {
    asked_ = true;
    return {true, endSession(system_, flags_)};
}

}  // namespace session
