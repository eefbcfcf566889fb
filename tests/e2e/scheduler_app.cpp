/*
 * Starts a program under test as a child process and drives its main window through Win32
 * messages, much as a user would. The constructor launches it through startProcess and records the
 * UTC start time in a callback. waitMainWindow polls the process's top-level windows for the class
 * and caption and caches the first match in main_. control, text, checked, click and answers all
 * use main_, so one of the two wait calls must come first. end closes the program, or terminates
 * it, and the destructor relies on it before closing the handles.
 */
#include "scheduler_app.h"

#include <windows.h>
#include <stdexcept>

#include "locale_moment.h"
#include "process_start.h"
#include "wait_until.h"
#include "wide_text.h"
#include "window_search.h"
#include "list_lines.h"

namespace e2e {

SchedulerApp::SchedulerApp(const std::wstring& exe, const std::wstring& workDirectory, const wchar_t* windowClass,
                           const wchar_t* caption)
    : windowClass_(windowClass), caption_(caption) {
    if (!startProcess(exe, L"", workDirectory.c_str(), process_, [this] { startedUtc_ = utcNow(); }))
        throw std::runtime_error("e2e: cannot start " + toUtf8(exe) + ", error " + std::to_string(GetLastError()));
}

SchedulerApp::~SchedulerApp() {
    // end runs while the process handle is still open, because it waits on that handle and may
    // terminate through it.
    end();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND SchedulerApp::waitMainWindow(DWORD timeoutMs) {
    waitUntil(
        [&] {
            auto found = topLevelWindows(processId(), windowClass_, caption_);
            main_ = found.empty() ? nullptr : found.front();
            // Polling also stops once the process has exited, so a program that quits without a
            // window yields nullptr early; main_ carries the result, not waitUntil's return.
            return main_ != nullptr || !running();
        },
        timeoutMs, 2);
    return main_;
}

HWND SchedulerApp::waitVisibleMainWindow(DWORD timeoutMs) {
    // One deadline covers both waits: with 20000 ms and the window found after 3000 ms, about
    // 17000 ms remain for it to become visible.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    if (!waitMainWindow(timeoutMs)) return nullptr;
    // Clamped at 0 so an elapsed deadline cannot wrap into a huge unsigned wait.
    DWORD left = DWORD(deadline > GetTickCount64() ? deadline - GetTickCount64() : 0);
    return waitUntil([&] { return IsWindowVisible(main_) != FALSE; }, left, 2) ? main_ : nullptr;
}

std::wstring SchedulerApp::text(int id) const { return windowText(control(id)); }

bool SchedulerApp::checked(int id) const {
    DWORD_PTR state = 0;
    // state stays 0 if the window is hung or the 5 s timeout passes, so checked then reports
    // false.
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
    // WM_NULL does nothing, so a reply within 5 s only shows the window's thread still pumps
    // messages; false before any main window was found.
    return main_ && SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored) != 0;
}

// A zero timeout only polls: WAIT_TIMEOUT means the process has not signalled its end.
bool SchedulerApp::running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

bool SchedulerApp::waitExit(DWORD timeoutMs) {
    return WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

void SchedulerApp::end() {
    if (!running()) return;
    // Every window of the class is asked to close, with no caption filter.
    for (HWND window : topLevelWindows(processId(), windowClass_)) PostMessageW(window, WM_CLOSE, 0, 0);
    if (waitExit(5000)) return;
    // Only reached when 5 s after WM_CLOSE the process still runs; it then gets exit code 1.
    TerminateProcess(process_.hProcess, 1);
    waitExit(5000);
}

}  // namespace e2e
