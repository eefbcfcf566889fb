#pragma once
// The application object: its title, the message loop, the one place where an
// exception escaping a handler is reported, and the idle moments.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class Application {
public:
    explicit Application(std::string title) : title_(std::move(title)) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::string& title() const { return title_; }

    // The window whose end ends the program, and which minimise() minimises.
    void setMainWindow(HWND window) { mainWindow_ = window; }
    HWND mainWindow() const { return mainWindow_; }

    // Runs until the quit message; returns its exit code.
    int run();
    // The same loop inside a handler, for a modal form: runs until `done` says so. False
    // when the quit message came first; it is posted again for the outer loop.
    bool runUntil(const std::function<bool()>& done);
    // Ends the message loop once the handler in progress has completed.
    void terminate();
    bool terminated() const { return terminated_; }
    void minimize();

    // Runs a handler; an exception that escapes it becomes the default error report.
    void runGuarded(const std::function<void()>& handler) noexcept;
    // The default error report: the error's text, the application title as caption.
    void reportError(const std::string& text) noexcept;

    // Called once each time the message queue has run empty.
    void addIdleHandler(std::function<void()> handler) { idleHandlers_.push_back(std::move(handler)); }

    // Timer ticks never nest: a tick that arrives while one runs (for example
    // in the modal loop of a message box it shows) is skipped.
    bool tickRunning() const { return tickRunning_; }
    void setTickRunning(bool running) { tickRunning_ = running; }

private:
    // One message to its window, through a form's dialog navigation; false for WM_QUIT.
    static bool deliver(const MSG& message);
    void runIdleHandlers();

    std::string title_;
    HWND mainWindow_ = nullptr;
    bool terminated_ = false;
    bool tickRunning_ = false;
    std::vector<std::function<void()>> idleHandlers_;
};

}  // namespace toolkit
