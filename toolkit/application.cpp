/*
 * Runs the thread's message loop for the application object. deliver passes each message first
 * through IsDialogMessageW of its top-level window, then through ordinary dispatch. run ends at
 * WM_QUIT, while runUntil nests the same loop for a modal form and posts WM_QUIT again for the
 * outer loop. Whenever the queue runs empty, each idle handler runs guarded before the thread
 * waits.
 */
#include "application.h"

#include <exception>

#include "system/text_encoding.h"

namespace toolkit {

bool Application::deliver(const MSG& message) {
    if (message.message == WM_QUIT) return false;
    // Tab, arrow keys and Alt mnemonics between the controls of a form.
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // const_cast only because IsDialogMessageW takes a non-const pointer.
    if (root && IsDialogMessageW(root, const_cast<MSG*>(&message))) return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

int Application::run() {
    MSG message{};
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (!deliver(message)) return static_cast<int>(message.wParam);
        runIdleHandlers();
        WaitMessage();
    }
}

bool Application::runUntil(const std::function<bool()>& done) {
    MSG message{};
    while (!done()) {
        // `done` is checked before every message, so a modal form that has ended leaves the rest
        // of the queue to the outer loop.
        while (!done() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (!deliver(message)) {
                // Reposting with the same exit code lets the outer run() end as well.
                PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
        if (done()) break;
        runIdleHandlers();
        WaitMessage();
    }
    return true;
}

void Application::terminate() {
    terminated_ = true;
    // The quit message is queued, so it takes effect only after the running handler returns to the
    // loop.
    PostQuitMessage(0);
}

void Application::minimize() {
    if (mainWindow_) ShowWindow(mainWindow_, SW_MINIMIZE);
}

void Application::runGuarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(error.what());
    } catch (...) {
        reportError("Unbekannter Fehler");
    }
}

void Application::reportError(const std::string& text) noexcept {
    try {
        MessageBoxW(GetActiveWindow(), widen(text).c_str(), widen(title_).c_str(),
                    MB_OK | MB_ICONERROR);
    } catch (...) {
        // Not even the text could be converted: show what is certain.
        MessageBoxW(GetActiveWindow(), L"Fehler", nullptr, MB_OK | MB_ICONERROR);
    }
}

void Application::runIdleHandlers() {
    for (const auto& handler : idleHandlers_) runGuarded(handler);
}

}  // namespace toolkit
