#pragma once
// One started program under test: its process, its main window ("TForm1",
// "Orvelta scheduler") and the controls on it, worked the way a user would.
// Ending it is guaranteed, so the single-instance guard of the next start
// never meets a leftover.
#include <windows.h>

#include <string>
#include <vector>

#include "window/control_ids.h"

namespace e2e {

class SchedulerApp {
public:
    // Starts `exe` with `workDirectory` as its current directory; throws when it cannot start.
    // The figures reuse this for a reference program with a main window of its own.
    SchedulerApp(const std::wstring& exe, const std::wstring& workDirectory,
                 const wchar_t* windowClass = ORVELTA_MAIN_CLASS, const wchar_t* caption = ORVELTA_MAIN_CAPTION);
    ~SchedulerApp();
    SchedulerApp(const SchedulerApp&) = delete;
    SchedulerApp& operator=(const SchedulerApp&) = delete;

    DWORD processId() const { return process_.dwProcessId; }
    // Full access: the pickers take their values in the program's memory, the figures read its size.
    HANDLE processHandle() const { return process_.hProcess; }
    // UTC FILETIME taken right before CreateProcessW.
    ULONGLONG startedUtc() const { return startedUtc_; }

    // The process's main window once it exists (shown or not); nullptr on timeout.
    HWND waitMainWindow(DWORD timeoutMs = 20000);
    // The same, once it is visible.
    HWND waitVisibleMainWindow(DWORD timeoutMs = 20000);
    HWND mainWindow() const { return main_; }

    HWND control(int id) const { return GetDlgItem(main_, id); }
    std::wstring text(int id) const;
    bool checked(int id) const;
    // The control's own visibility, also while the main window is hidden in the notification area.
    bool visible(int id) const { return (GetWindowLongPtrW(control(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }
    std::vector<std::wstring> listLines(int id) const;

    // Clicks a button or check box and returns when its handler has finished.
    void click(int id) const;
    // Clicks without waiting, for a handler that opens a modal box.
    void clickAndLeave(int id) const;

    // The main window's thread still handles messages.
    bool answers() const;
    bool running() const;
    // Waits for the process to end by itself; true when it did.
    bool waitExit(DWORD timeoutMs);
    // Closes the main window, or terminates the process when that does not end it.
    void end();

private:
    const wchar_t* windowClass_;
    const wchar_t* caption_;
    PROCESS_INFORMATION process_{};
    ULONGLONG startedUtc_ = 0;
    HWND main_ = nullptr;
};

}  // namespace e2e
