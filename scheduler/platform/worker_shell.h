#pragma once
// Starts through the shell on a few worker threads: an open that hangs (a slow
// program, a network path timing out) holds up nothing but its own worker, and
// a minute with a thousand tasks due queues them instead of starting a thousand threads.
#include <memory>
#include <string>
#include <vector>

#include "tasks/history/launch_outcome.h"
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
    // The same, and the process the shell started in `process`: null when it
    // started none; the caller closes it.
    virtual unsigned long openProcess(HWND__* owner, const std::string& file, const std::string& parameters,
                                      const std::string& directory, void*& process) {
        process = nullptr;
        return open(owner, file, parameters, directory);
    }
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
    unsigned long openProcess(HWND__* owner, const std::string& file, const std::string& parameters,
                              const std::string& directory, void*& process) override;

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
// A process the shell gives for a start is watched, when asked for, without a
// thread of its own (a wait of the system's thread pool); its end is an outcome
// in the same queue. A start whose open has not come back after a while (a
// prompt nobody answers) is an outcome too, once, and no longer counts against
// the workers, so it holds up no later start.
//
// At the end, stop() lets the starts in the shell finish for a moment and
// turns the waiting ones into outcomes; nobody waits for a worker longer. Once
// this object is gone, nothing is watched, and results are dropped.
constexpr int kShellWorkers = 4;
struct WorkerOptions {
    int workers = kShellWorkers;
    bool watchProcesses = false;
    unsigned answerMs = tasks::kShellAnswerSeconds * 1000;
};

class WorkerShell : public tasks::Shell {
public:
    static constexpr int kWorkers = kShellWorkers;
    WorkerShell(std::shared_ptr<ShellCall> call, unsigned message, int workers = kWorkers);
    WorkerShell(std::shared_ptr<ShellCall> call, unsigned message, const WorkerOptions& options);
    ~WorkerShell() override;
    WorkerShell(const WorkerShell&) = delete;
    WorkerShell& operator=(const WorkerShell&) = delete;

    // Owner of the shell's windows and receiver of the messages.
    void setWindow(HWND__* window);

    void open(const tasks::StartRequest& start) override;

    // The starts finished since the last call, in the order they finished.
    std::vector<tasks::LaunchOutcome> takeFinished();

    // No start goes into the shell any more; the starts in it are waited for up
    // to `waitMs`, then the waiting ones become outcomes not started for
    // `reason`, and nothing is watched any more. A later open() is refused the same way.
    void stop(const std::string& reason, unsigned waitMs);
    // Processes watched now.
    std::size_t watching() const;
    // Starts waiting, in an open that still counts, or finished and not yet taken:
    // outcomes that belong with those taken so far are still to come.
    bool busy() const;

private:
    std::shared_ptr<WorkerQueues> queues_;
};

}  // namespace platform
