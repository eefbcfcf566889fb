#pragma once
// Starts through the shell on short-lived worker threads: an open that hangs
// (a slow program, a network path timing out) holds up nothing but its own thread.
#include <cstdint>
#include <memory>
#include <string>

#include "tasks/launch_history.h"
#include "tasks/ports.h"

struct HWND__;

namespace platform {

// The blocking shell call made on a worker thread; ERROR_SUCCESS or the system's
// error code. Called on several threads at once.
class ShellCall {
public:
    virtual ~ShellCall() = default;
    virtual unsigned long open(HWND__* owner, const std::string& file,
                               const std::string& parameters, const std::string& directory) = 0;
};

// The real one: toolkit::shellOpen, shown normally.
class ShellExecuteCall : public ShellCall {
public:
    unsigned long open(HWND__* owner, const std::string& file, const std::string& parameters,
                       const std::string& directory) override;
};

// The core's shell. Each open() starts its own thread and returns at once; the
// thread makes the call with COM apartment-threaded (the shell's requirement)
// and posts `message` to the window with a tasks::LaunchOutcome* as lParam,
// which the window takes over with takeLaunchOutcome.
//
// A worker holds what it needs by value and the call through a shared pointer,
// and nobody waits for it: the program may end while one is still in the shell.
// A result whose window is gone is dropped.
class WorkerShell : public tasks::Shell {
public:
    WorkerShell(std::shared_ptr<ShellCall> call, unsigned message)
        : call_(std::move(call)), message_(message) {}
    // Owner of the shell's windows and receiver of the results.
    void setWindow(HWND__* window) { window_ = window; }

    void open(const tasks::StartRequest& start) override;

private:
    std::shared_ptr<ShellCall> call_;
    unsigned message_;
    HWND__* window_ = nullptr;
};

std::unique_ptr<tasks::LaunchOutcome> takeLaunchOutcome(std::intptr_t lParam);

}  // namespace platform
