#include "process_start.h"

#include <tlhelp32.h>

#include <cstdio>

#include "wide_text.h"

namespace e2e {

namespace {

// What else was there when a start failed: copies of the same program still running
// (one from the test before, still ending) and the memory left.
std::string startingConditions(const std::wstring& exe) {
    const std::wstring name = exe.substr(exe.find_last_of(L"\\/") + 1);
    int copies = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
            if (lstrcmpiW(entry.szExeFile, name.c_str()) == 0) ++copies;
        CloseHandle(snapshot);
    }
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    return std::to_string(copies) + " " + toUtf8(name) + " running, " +
           std::to_string(memory.ullAvailPhys / (1024 * 1024)) + " MB free";
}

}  // namespace

bool startProcess(const std::wstring& exe, const std::wstring& arguments, const wchar_t* workDirectory,
                  PROCESS_INFORMATION& process, const std::function<void()>& beforeEachTry) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    // Wine (8.0) fails CreateProcessW with ERROR_INTERNAL_ERROR in one case only: the
    // new process's Unix side ended before it told the server that its start-up was
    // done, and left no exit code (NtCreateUserProcess, dlls/ntdll/unix/process.c). That
    // message goes out before ntdll loads a single DLL, so none of the program's code,
    // nor of any library it links, has run: Wine's own start-up died (the preloader's
    // address reservation, memory, the server connection), and what it printed stands
    // just above the note. Seen about once in a few thousand starts, in the scheduler's
    // end-to-end tests and in the killed-save test's helper alike. It is tried again, with
    // what may tell the cause next time; any other error fails at once.
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        if (beforeEachTry) beforeEachTry();
        if (CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, workDirectory, &startup,
                           &process))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kTries) {
            SetLastError(error);
            return false;
        }
        std::printf("[ note     ] %s did not come up (error %lu), start %d of %d; %s\n", toUtf8(exe).c_str(), error,
                    attempt + 1, kTries, startingConditions(exe).c_str());
        std::fflush(stdout);
        Sleep(500);
    }
}

}  // namespace e2e
