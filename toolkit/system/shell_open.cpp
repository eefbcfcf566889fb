/*
 * Starts a file, program or link with ShellExecuteExW and the "open" verb, turning every outcome
 * into one Win32 error code. The last error is cleared before the call so that a failure which
 * sets none can be told apart. In that case the older result code the shell leaves in hInstApp is
 * mapped to a system code by errorFromInstance.
 */
#include "system/shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "system/text_encoding.h"

namespace toolkit {
namespace {

// The shell's older result codes, for a failure that left no last error behind.
DWORD errorFromInstance(HINSTANCE instance) {
    // hInstApp holds a small result number here, not a module handle.
    const auto code = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(instance));
    switch (code) {
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
        return ERROR_NO_ASSOCIATION;
    case SE_ERR_DLLNOTFOUND:
        return ERROR_DLL_NOT_FOUND;
    case SE_ERR_SHARE:
        return ERROR_SHARING_VIOLATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
        return ERROR_DDE_FAIL;
    default:
        // Below 32 the remaining codes are the system's own (file or path not found ...).
        return code != 0 && code < 32 ? code : ERROR_GEN_FAILURE;
    }
}

}  // namespace

unsigned long shellOpen(HWND owner, const std::string& file, const std::string& parameters,
                        const std::string& directory, int showCommand, void** process) {
    const std::wstring wideFile = widen(file);
    const std::wstring wideParameters = widen(parameters);
    const std::wstring wideDirectory = widen(directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOASYNC makes the shell finish its part before returning; the process handle is asked for
    // only when the caller wants it.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | (process ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = wideFile.c_str();
    // Empty strings become null pointers, so the shell gets no parameters or directory.
    info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
    info.lpDirectory = wideDirectory.empty() ? nullptr : wideDirectory.c_str();
    info.nShow = showCommand;
    SetLastError(ERROR_SUCCESS);
    // The caller sees null unless the shell succeeded and started a process.
    if (process) *process = nullptr;
    if (ShellExecuteExW(&info)) {
        if (process) *process = info.hProcess;
        return ERROR_SUCCESS;
    }
    const DWORD error = GetLastError();
    // With no last error, e.g. hInstApp SE_ERR_NOASSOC gives ERROR_NO_ASSOCIATION and 0 gives
    // ERROR_GEN_FAILURE.
    return error != ERROR_SUCCESS ? error : errorFromInstance(info.hInstApp);
}

}  // namespace toolkit
