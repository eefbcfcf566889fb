// Scheduled as a task by the end-to-end tests. Appends one line to probe-log.txt
// beside itself: start time (UTC FILETIME, 100 ns units), working directory and
// each argument, tab-separated, UTF-8, CR LF. The log sits beside the probe so the
// task's parameters stay exactly what the test wants to see passed. Beside it,
// probe-created.txt gets the moment the system created the probe's process (in
// the shell call that started it) and the start time, for the launch figures.
// With the arguments "--warte=<ms>" and "--code=<n>" it then waits that long
// and ends with that exit code, as a task that runs a while and fails.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "build_files.h"
#include "probe_log.h"
#include "wide_text.h"

using e2e::ownFolder;
using e2e::toUtf8;

namespace {

// The precise clock exists from Windows 8 on; fall back to the plain one before.
ULONGLONG startTime() {
    using PreciseClock = VOID(WINAPI*)(LPFILETIME);
    FILETIME now{};
    auto precise = reinterpret_cast<PreciseClock>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    if (precise)
        precise(&now);
    else
        GetSystemTimeAsFileTime(&now);
    return (ULONGLONG(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// Several probes may start at the same moment, each from its own worker thread of the
// scheduler: one appends at a time (Wine's appends from two processes can overwrite each other).
bool appendLine(const wchar_t* name, const std::string& line) {
    HANDLE turn = CreateMutexW(nullptr, FALSE, L"OrveltaProbeLog");
    if (turn) WaitForSingleObject(turn, 10000);
    HANDLE log = CreateFileW((ownFolder() + name).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const BOOL ok = log != INVALID_HANDLE_VALUE && WriteFile(log, line.data(), DWORD(line.size()), &written, nullptr);
    if (log != INVALID_HANDLE_VALUE) CloseHandle(log);
    if (turn) {
        ReleaseMutex(turn);
        CloseHandle(turn);
    }
    return ok != FALSE;
}

ULONGLONG processCreated() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    return (ULONGLONG(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const ULONGLONG started = startTime();

    wchar_t directory[MAX_PATH];
    DWORD directoryLength = GetCurrentDirectoryW(MAX_PATH, directory);
    std::string line = std::to_string(started) + "\t" + toUtf8(std::wstring(directory, directoryLength));

    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    DWORD waitMs = 0;
    int exitCode = -1;
    for (int i = 1; arguments && i < count; ++i) {
        line += "\t" + toUtf8(arguments[i]);
        const std::wstring argument = arguments[i];
        if (argument.rfind(L"--warte=", 0) == 0) waitMs = DWORD(_wtoi(argument.c_str() + 8));
        if (argument.rfind(L"--code=", 0) == 0) exitCode = _wtoi(argument.c_str() + 7);
    }
    LocalFree(arguments);
    line += "\r\n";

    const bool logged = appendLine(e2e::probeLogName, line);
    appendLine(L"probe-created.txt", std::to_string(processCreated()) + "\t" + std::to_string(started) + "\r\n");
    if (waitMs) Sleep(waitMs);
    if (exitCode >= 0) return exitCode;
    return logged ? 0 : 1;
}
