#pragma once
// Ending the Windows session: enable the shutdown privilege where the system
// has privileges, then ask the system to end the session. No <windows.h> here,
// so the order of the calls is tested natively against a fake system; the
// Win32 side checks at compile time that these numbers are the system's.
#include <cstdint>

namespace session {

// ExitWindowsEx flags: log off (0), restart (2) or shut down (1) and switch the
// power off (8), forcing programs to close (4).
constexpr std::uint32_t exitForce = 4;
constexpr std::uint32_t logoffFlags = 0 | exitForce;
constexpr std::uint32_t restartFlags = 2 | exitForce;
constexpr std::uint32_t poweroffFlags = 1 | 8 | exitForce;

// Rights the token is opened with: TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY.
constexpr std::uint32_t tokenAdjustPrivileges = 0x20;
constexpr std::uint32_t tokenQuery = 0x8;
constexpr std::uint32_t privilegeEnabled = 2;  // SE_PRIVILEGE_ENABLED
// One TOKEN_PRIVILEGES entry: count, identifier and attributes.
constexpr std::uint32_t previousStateBytes = 16;
constexpr const char* shutdownPrivilege = "SeShutdownPrivilege";

// A locally unique identifier as the system hands it out.
struct Luid {
    std::uint32_t low = 0;
    std::int32_t high = 0;
    bool operator==(const Luid& other) const { return low == other.low && high == other.high; }
};

// The AdjustTokenPrivileges request: one privilege with one attribute; the
// others stay as they are unless disableAll is set.
struct PrivilegeChange {
    bool disableAll = false;
    std::uint32_t count = 0;
    Luid luid;
    std::uint32_t attributes = 0;
    std::uint32_t previousStateBytes = 0;
};

// The system calls the session end makes, one member each. Every call reports
// only whether it succeeded, the request itself the system's error code (0 when
// accepted); the token stays with the system object between opening and closing it.
class SessionSystem {
public:
    virtual ~SessionSystem() = default;
    virtual bool isNtFamily() = 0;
    virtual bool openProcessToken(std::uint32_t access) = 0;
    // On the local system (no system name).
    virtual bool lookupPrivilege(const char* name, Luid& luid) = 0;
    virtual bool adjustPrivileges(const PrivilegeChange& change) = 0;
    virtual void closeToken() = 0;
    virtual std::uint32_t exitWindows(std::uint32_t flags, std::uint32_t reason) = 0;
};

// Asks the system to end the session with `flags`; 0 when it accepted, else the
// system's error code. Failures on the way pass silently: a refused privilege
// still leaves the request to the system, which then decides.
std::uint32_t endSession(SessionSystem& system, std::uint32_t flags);

// What one event of the window brought: whether it asked, and the answer.
struct RequestOutcome {
    bool asked = false;
    std::uint32_t error = 0;  // 0: accepted
};

// When the "Bitte warten..." window asks: once right after it is shown, whether
// or not it became the active window (a program started from the background is
// often not let into the foreground), and again on every activation after that
// and every click inside it. An activation that comes with the showing itself is
// that first request. An activation by a mouse click asks nothing itself: the
// click may be on the close button of a user dismissing the window, and a click
// inside asks on its own.
class SessionRequests {
public:
    SessionRequests(SessionSystem& system, std::uint32_t flags) : system_(system), flags_(flags) {}
    RequestOutcome shown();
    RequestOutcome activated(bool byClick);
    RequestOutcome clicked();

private:
    RequestOutcome ask();

    SessionSystem& system_;
    std::uint32_t flags_;
    bool asked_ = false;
};

}  // namespace session
