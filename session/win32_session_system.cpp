/*
 * Carries out the session core's system requests on Win32: the core calls these overrides through
 * its SessionSystem, and the one process token is kept in token_ between openProcessToken,
 * adjustPrivileges and closeToken. The static_asserts pin the core's portable constants to the
 * Windows values, so a mismatch stops the build instead of passing wrong flags or rights.
 */
#include "win32_session_system.h"

namespace session {

// The portable side names these numbers without <windows.h>.
static_assert(logoffFlags == (EWX_LOGOFF | EWX_FORCE), "log-off flags");
static_assert(restartFlags == (EWX_REBOOT | EWX_FORCE), "restart flags");
static_assert(poweroffFlags == (EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCE), "switch-off flags");
static_assert(tokenAdjustPrivileges == TOKEN_ADJUST_PRIVILEGES && tokenQuery == TOKEN_QUERY, "token rights");
static_assert(privilegeEnabled == SE_PRIVILEGE_ENABLED, "privilege attribute");
// The length adjustPrivileges passes with its buffer for the earlier state equals the size of that
// buffer.
static_assert(previousStateBytes == sizeof(TOKEN_PRIVILEGES), "one privilege entry");

bool Win32SessionSystem::isNtFamily() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool Win32SessionSystem::openProcessToken(std::uint32_t access) {
    // A second open closes the earlier handle first, so only one token is held.
    closeToken();
    return OpenProcessToken(GetCurrentProcess(), access, &token_) != FALSE;
}

bool Win32SessionSystem::lookupPrivilege(const char* name, Luid& luid) {
    LUID found{};
    if (!LookupPrivilegeValueA(nullptr, name, &found)) return false;
    luid.low = found.LowPart;
    luid.high = found.HighPart;
    return true;
}

bool Win32SessionSystem::adjustPrivileges(const PrivilegeChange& change) {
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = change.count;
    privileges.Privileges[0].Luid.LowPart = change.luid.low;
    privileges.Privileges[0].Luid.HighPart = change.luid.high;
    privileges.Privileges[0].Attributes = change.attributes;
    TOKEN_PRIVILEGES previous{};
    DWORD previousLength = 0;
    return AdjustTokenPrivileges(token_, change.disableAll, &privileges, change.previousStateBytes,
                                 &previous, &previousLength) != FALSE;
}

void Win32SessionSystem::closeToken() {
    if (token_) CloseHandle(token_);
    // Reset so the destructor and a repeated close do not close the handle twice.
    token_ = nullptr;
}

std::uint32_t Win32SessionSystem::exitWindows(std::uint32_t flags, std::uint32_t reason) {
    // 0 on success, otherwise the system's error code.
    return ExitWindowsEx(flags, reason) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace session
