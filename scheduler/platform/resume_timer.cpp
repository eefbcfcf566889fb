/*
 * Sets a system waitable timer at an absolute UTC second, optionally with the flag that resumes a
 * sleeping computer, and reports whether that resume can happen. The handle is created on the
 * first setAt, reused by later calls and by cancel, and closed with the object. Whether wake-ups
 * work is read from the set call's last error and, when a resume is asked for, from the active
 * power plan's wake-timer setting for the current power source.
 */
#include "platform/resume_timer.h"

#include <windows.h>

#include "system/system_error.h"

namespace platform {
namespace {

// The power plan's sleep settings and, in them, whether wake timers may wake the computer.
const GUID kSleepSubgroup = {0x238C9FA8, 0x0AAD, 0x41ED, {0x83, 0xF4, 0x97, 0xBE, 0x24, 0x2C, 0x8F, 0x20}};
const GUID kAllowWakeTimers = {0xBD3B718A, 0x0680, 0x4D9D, {0x8A, 0xB2, 0xE1, 0xD2, 0xB4, 0xAC, 0x80, 0x6D}};

using GetActiveScheme = DWORD(WINAPI*)(HKEY, GUID**);
using ReadValueIndex = DWORD(WINAPI*)(HKEY, const GUID*, const GUID*, const GUID*, DWORD*);

template <typename Function>
Function procedure(HMODULE module, const char* name) {
    // GetProcAddress returns a generic function pointer; going through void* casts it to the typed
    // signature.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool wakeTimersOffInPowerPlan() {
    // Loaded when asked: the program needs powrprof.dll only with the option on.
    const HMODULE power = LoadLibraryW(L"powrprof.dll");
    if (!power) return false;
    bool off = false;
    const auto activeScheme = procedure<GetActiveScheme>(power, "PowerGetActiveScheme");
    SYSTEM_POWER_STATUS source{};
    // ACLineStatus 0 means unplugged; an unknown status or a failed read falls back to the AC
    // setting.
    const bool onBattery = GetSystemPowerStatus(&source) && source.ACLineStatus == 0;
    const auto readIndex =
        procedure<ReadValueIndex>(power, onBattery ? "PowerReadDCValueIndex" : "PowerReadACValueIndex");
    GUID* scheme = nullptr;
    if (activeScheme && readIndex && activeScheme(nullptr, &scheme) == ERROR_SUCCESS && scheme) {
        DWORD value = 1;
        off = readIndex(nullptr, scheme, &kSleepSubgroup, &kAllowWakeTimers, &value) == ERROR_SUCCESS && value == 0;
        // The scheme GUID is allocated by PowerGetActiveScheme and has to be released with
        // LocalFree.
        LocalFree(scheme);
    }
    FreeLibrary(power);
    return off;
}

WaitableResumeTimer::~WaitableResumeTimer() {
    if (timer_) CloseHandle(timer_);
}

tasks::WakeSupport WaitableResumeTimer::setAt(long long utcSecond, bool resumeSystem) {
    if (!timer_) {
        timer_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
        if (!timer_) toolkit::throwLastError("Der Zeitgeber zum Aufwecken kann nicht angelegt werden");
    }
    constexpr long long kUnixEpochTicks = 116444736000000000LL;  // 1970-01-01 in 100 ns since 1601
    LARGE_INTEGER due;
    due.QuadPart = utcSecond * 10000000LL + kUnixEpochTicks;  // positive: an absolute UTC moment
    // Cleared first because SetWaitableTimer can succeed while leaving ERROR_NOT_SUPPORTED as the
    // last error.
    SetLastError(ERROR_SUCCESS);
    if (!SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, resumeSystem ? TRUE : FALSE))
        toolkit::throwLastError("Der Zeitgeber zum Aufwecken kann nicht gestellt werden");
    // Set, but the system says it cannot resume for it.
    if (resumeSystem && GetLastError() == ERROR_NOT_SUPPORTED) return tasks::WakeSupport::NotSupported;
    if (resumeSystem && wakeTimersOffInPowerPlan()) return tasks::WakeSupport::TimersOff;
    return tasks::WakeSupport::Yes;
}

void WaitableResumeTimer::cancel() {
    if (timer_) CancelWaitableTimer(timer_);
}

}  // namespace platform
