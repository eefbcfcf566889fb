#include "program_start.h"

#include <windows.h>

#include "Unit1.h"
#include "warning_window.h"
#include "wide_text.h"
#include "win32_session_system.h"

namespace {

// The command line in UTF-8, kept on the process heap for the program's short life; null when
// it cannot be converted.
const char* commandLineText() {
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return nullptr;
    auto* text = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(size)));
    if (!text || !WideCharToMultiByte(CP_UTF8, 0, line, -1, text, size, nullptr, nullptr)) return nullptr;
    return text;
}

// A failure that ends the program before any request, with the system's error code.
int reportFailure(const wchar_t* what, const wchar_t* title) {
    wchar_t text[128];
    wsprintfW(text, L"%s (Fehler %lu).", what, GetLastError());
    MessageBoxW(nullptr, text, title, MB_OK | MB_ICONERROR);
    return 1;
}

// Runs the messages until the quit message; `dialog` gets the dialog keys (Tab, Enter, Esc).
void runMessages(HWND dialog) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (dialog && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int runSessionProgram(const session::SessionProgram& program) {
    const session::WideText<64> title(program.title);
    const char* commandLine = commandLineText();
    if (!commandLine) return reportFailure(L"Die Befehlszeile kann nicht gelesen werden", title.chars);
    const char* arguments = session::argumentsOf(commandLine);
    const session::StartRequest request = session::parseStartRequest(arguments);

    if (request.kind == session::StartRequest::Kind::Invalid) {
        const session::WideText<session::textCapacity> text(session::invalidParameterText(arguments).chars);
        MessageBoxW(nullptr, text.chars, title.chars, MB_OK | MB_ICONWARNING);
        return 2;
    }
    if (request.kind == session::StartRequest::Kind::Warn) {
        WarningWindow warning(program, request.seconds);
        if (!warning.create()) return reportFailure(L"Das Fenster kann nicht erstellt werden", title.chars);
        warning.show();
        runMessages(warning.hwnd());
        if (warning.choice() != WarningWindow::Choice::Now) return 0;
    }

    session::Win32SessionSystem system;
    TForm1 Form1(system, program.flags);
    if (!Form1.create()) return reportFailure(L"Das Fenster kann nicht erstellt werden", title.chars);
    Form1.show();
    runMessages(nullptr);
    return 0;
}
