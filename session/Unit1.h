#pragma once
// TForm1, the "Bitte warten..." window of the log-off and restart programs. It
// asks the system to end the session right after it is shown, and again each
// time it becomes active; when the system refuses, its label shows the system's
// reason, and the next activation (a click on it) tries again.
//
// Plain Win32 rather than the toolkit: for one window with one label, the
// toolkit's strings and exceptions would bring in a C++ runtime of about
// 260 KB (300 KB per program instead of 35 KB).
#include <windows.h>

#include <cstdint>

#include "core/session_end.h"

class TForm1 {
public:
    // `exitFlags`: the program's ExitWindowsEx flags (log off or restart, forced),
    // passed to `system` with every request.
    TForm1(session::SessionSystem& system, std::uint32_t exitFlags) : requests_(system, exitFlags) {}
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1();

    // Creates the window at the top left of the screen with Label1; false with
    // GetLastError set when that fails.
    bool create();
    // Shows the window and makes the first request.
    void show();
    HWND hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void FormActivate();
    // "Bitte warten..." while the request stands, else the system's reason in a
    // window grown to fit it.
    void showOutcome(const session::RequestOutcome& outcome);
    // Sizes the label and the window around it.
    void placeLabel(int width, int height);

    session::SessionRequests requests_;
    HWND hwnd_ = nullptr;
    HWND Label1 = nullptr;
    HFONT font_ = nullptr;
};

// The program start both programs share: the window, the message loop. A window
// that cannot be created is reported with `title` as the caption.
int runSessionProgram(const wchar_t* title, std::uint32_t exitFlags);
