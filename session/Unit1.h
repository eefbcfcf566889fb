#pragma once
// TForm1, the "Bitte warten..." window of the session programs. It asks the
// system to end the session right after it is shown, and again each time it
// becomes active by the keyboard and at each click inside it; when the system
// refuses, its label shows the system's reason. Closing it never asks.
//
// Plain Win32 with only the toolkit's exception-free font helpers: the toolkit's
// forms with their strings and exceptions would bring in a C++ runtime of about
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
    // `byClick`: the activation came with a mouse click, which asks nothing itself.
    void FormActivate(bool byClick);
    void FormClick();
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
