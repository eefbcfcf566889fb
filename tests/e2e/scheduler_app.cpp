#include "scheduler_app.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <stdexcept>

#include "locale_moment.h"
#include "wait_until.h"
#include "wide_text.h"
#include "window_search.h"
#include "list_lines.h"

namespace e2e {

namespace {

// What else was there when a start failed: other schedulers still running (one
// from the test before, still ending) and the memory left.
std::string startingConditions() {
    int schedulers = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
            if (lstrcmpiW(entry.szExeFile, L"scheduler.exe") == 0) ++schedulers;
        CloseHandle(snapshot);
    }
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    return std::to_string(schedulers) + " scheduler.exe running, " +
           std::to_string(memory.ullAvailPhys / (1024 * 1024)) + " MB free";
}

}  // namespace

SchedulerApp::SchedulerApp(const std::wstring& exe, const std::wstring& workDirectory, const wchar_t* windowClass,
                           const wchar_t* caption)
    : windowClass_(windowClass), caption_(caption) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + exe + L"\"";
    // Wine (8.0) fails CreateProcessW with ERROR_INTERNAL_ERROR in one case only: the
    // new process's Unix side ended before it told the server that its start-up was
    // done, and left no exit code (NtCreateUserProcess, dlls/ntdll/unix/process.c). That
    // message goes out before ntdll loads a single DLL, so none of the program's code,
    // nor of any library it links, has run: Wine's own start-up died (the preloader's
    // address reservation, memory, the server connection), and what it printed stands
    // just above the note. Seen once in a whole suite on a busy machine, never in forty
    // runs in a row of that test under load nor in five hundred bare starts. It is tried
    // again, with what may tell the cause next time; any other error fails at once.
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        startedUtc_ = utcNow();
        if (CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, workDirectory.c_str(),
                           &startup, &process_))
            return;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kTries)
            throw std::runtime_error("e2e: cannot start " + toUtf8(exe) + ", error " + std::to_string(error));
        std::printf("[ note     ] %s did not come up (error %lu), start %d of %d; %s\n", toUtf8(exe).c_str(), error,
                    attempt + 1, kTries, startingConditions().c_str());
        Sleep(500);
    }
}

SchedulerApp::~SchedulerApp() {
    end();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND SchedulerApp::waitMainWindow(DWORD timeoutMs) {
    waitUntil(
        [&] {
            auto found = topLevelWindows(processId(), windowClass_, caption_);
            main_ = found.empty() ? nullptr : found.front();
            return main_ != nullptr || !running();
        },
        timeoutMs, 2);
    return main_;
}

HWND SchedulerApp::waitVisibleMainWindow(DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    if (!waitMainWindow(timeoutMs)) return nullptr;
    DWORD left = DWORD(deadline > GetTickCount64() ? deadline - GetTickCount64() : 0);
    return waitUntil([&] { return IsWindowVisible(main_) != FALSE; }, left, 2) ? main_ : nullptr;
}

std::wstring SchedulerApp::text(int id) const { return windowText(control(id)); }

bool SchedulerApp::checked(int id) const {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(control(id), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
    return state == BST_CHECKED;
}

std::vector<std::wstring> SchedulerApp::listLines(int id) const {
    return listTexts(control(id));
}

void SchedulerApp::click(int id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }

void SchedulerApp::clickAndLeave(int id) const { PostMessageW(control(id), BM_CLICK, 0, 0); }

bool SchedulerApp::answers() const {
    DWORD_PTR ignored = 0;
    return main_ && SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
}

bool SchedulerApp::running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

bool SchedulerApp::waitExit(DWORD timeoutMs) {
    return WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

void SchedulerApp::end() {
    if (!running()) return;
    for (HWND window : topLevelWindows(processId(), windowClass_)) PostMessageW(window, WM_CLOSE, 0, 0);
    if (waitExit(5000)) return;
    TerminateProcess(process_.hProcess, 1);
    waitExit(5000);
}

}  // namespace e2e
