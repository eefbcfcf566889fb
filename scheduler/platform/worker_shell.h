#pragma once
// Starts through the shell on a few worker threads: an open that hangs (a slow
// program, a network path timing out) holds up nothing but its own worker, and
// a minute with a thousand tasks due queues them instead of starting a thousand threads.
#include <memory>
#include <string>
#include <vector>

#include "tasks/launch_outcome.h"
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

// The real one: toolkit::shellOpen. Tasks are shown with SW_SHOW and the
// shell's windows belong to the scheduler's window; links open with
// SW_SHOWNORMAL and no owner.
class ShellExecuteCall : public ShellCall {
public:
    enum class Style { Task, Link };
    explicit ShellExecuteCall(Style style = Style::Task) : style_(style) {}
    unsigned long open(HWND__* owner, const std::string& file, const std::string& parameters,
                       const std::string& directory) override;

private:
    Style style_;
};

struct WorkerQueues;

// The core's shell. open() queues the start and returns at once. At most
// `workers` starts are in the shell at a time, on threads with COM
// apartment-threaded (the shell's requirement); the others wait their turn in
// the order they came. A worker ends when nothing waits.
//
// Finished starts wait in a queue that the window and the workers own
// together; a worker adds to it and posts `message` to the window, carrying
// nothing, and the window takes what is there with takeFinished(). A message
// from elsewhere finds nothing, or what would have come anyway.
//
// Nobody waits for a worker: the program may end while one is still in the
// shell. Once this object is gone, waiting starts are dropped, and so are
// results.
class WorkerShell : public tasks::Shell {
public:
    static constexpr int kWorkers = 4;
    WorkerShell(std::shared_ptr<ShellCall> call, unsigned message, int workers = kWorkers);
    ~WorkerShell() override;
    WorkerShell(const WorkerShell&) = delete;
    WorkerShell& operator=(const WorkerShell&) = delete;

    // Owner of the shell's windows and receiver of the messages.
    void setWindow(HWND__* window);

    void open(const tasks::StartRequest& start) override;

    // The starts finished since the last call, in the order they finished.
    std::vector<tasks::LaunchOutcome> takeFinished();

private:
    std::shared_ptr<WorkerQueues> queues_;
};

}  // namespace platform
