#pragma once
// The session end's system calls on Win32: version, process token, privilege
// look-up and adjustment, ExitWindowsEx.
#include <windows.h>

#include "core/session_end.h"

namespace session {

class Win32SessionSystem : public SessionSystem {
public:
    Win32SessionSystem() = default;
    Win32SessionSystem(const Win32SessionSystem&) = delete;
    Win32SessionSystem& operator=(const Win32SessionSystem&) = delete;
    ~Win32SessionSystem() override { closeToken(); }

    bool isNtFamily() override;
    bool openProcessToken(std::uint32_t access) override;
    bool lookupPrivilege(const char* name, Luid& luid) override;
    bool adjustPrivileges(const PrivilegeChange& change) override;
    void closeToken() override;
    std::uint32_t exitWindows(std::uint32_t flags, std::uint32_t reason) override;

private:
    HANDLE token_ = nullptr;
};

}  // namespace session
