#pragma once
// The warning before the session ends: "Abmelden in 2:00" counting down each
// second, with "Jetzt" and "Abbrechen". In the middle of the screen, above every
// other window. "Abbrechen", Esc and closing the window end the warning without
// touching the session; "Jetzt" and the end of the count decide for ending it.
//
// Plain Win32 like the "Bitte warten..." window (see Unit1.h), with the toolkit's
// DPI and Tahoma fonts; the dialog keys come from IsDialogMessage in the loop.
#include <windows.h>

#include "core/session_program.h"

class WarningWindow {
public:
    enum class Choice { Pending, Cancel, Now };
    // Control identifiers: "Abbrechen" is IDCANCEL, so Esc and the button go one way.
    static constexpr int nowId = 100;
    static constexpr int cancelId = IDCANCEL;

    WarningWindow(const session::SessionProgram& program, int seconds) : program_(program), seconds_(seconds) {}
    WarningWindow(const WarningWindow&) = delete;
    WarningWindow& operator=(const WarningWindow&) = delete;
    ~WarningWindow();

    // Creates the hidden window; false with GetLastError set when that fails.
    bool create();
    // Shows it in front, the focus on "Abbrechen", and starts the count.
    void show();
    HWND hwnd() const { return hwnd_; }
    // Pending until the user or the count decided; the window is gone then and
    // the program's message loop has its quit message.
    Choice choice() const { return choice_; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND createChild(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, RECT bounds, HFONT font);
    // Shows where the count stands and sets the timer to the next whole second of it.
    void tick();
    void decide(Choice choice);

    const session::SessionProgram& program_;
    const int seconds_;
    Choice choice_ = Choice::Pending;
    ULONGLONG started_ = 0;
    int dpi_ = 96;
    HWND hwnd_ = nullptr;
    HWND countdown_ = nullptr;
    HWND nowButton_ = nullptr;
    HWND cancelButton_ = nullptr;
    // The control that had the focus when another window became active.
    HWND focus_ = nullptr;
    HFONT font_ = nullptr;
    HFONT countdownFont_ = nullptr;
};
