#include "platform/worker_shell.h"

#include <windows.h>
#include <objbase.h>

#include <deque>
#include <exception>
#include <utility>

#include "system/lock.h"
#include "system/shell_open.h"
#include "system/system_error.h"

namespace platform {

// What the window and the workers share; it lives as long as either needs it.
struct WorkerQueues {
    WorkerQueues(std::shared_ptr<ShellCall> shellCall, UINT finishedMessage, int workerLimit)
        : call(std::move(shellCall)), message(finishedMessage), limit(workerLimit) {}

    const std::shared_ptr<ShellCall> call;
    const UINT message;
    const int limit;

    toolkit::Lock lock;
    // Guarded by `lock`:
    HWND window = nullptr;
    std::deque<tasks::StartRequest> waiting;  // not yet in the shell
    int workers = 0;                          // threads running
    std::vector<tasks::LaunchOutcome> finished;
    bool windowTold = false;  // a message about `finished` is on its way
};

namespace {

// A worker needs a small stack: the shell call and its buffers, never a
// thousand of them at once.
constexpr SIZE_T kWorkerStack = 256 * 1024;

// The message is posted once for any number of results, so that a minute of a
// thousand starts cannot fill the window's message queue. Called with the lock held.
void tellWindow(WorkerQueues& queues) noexcept {
    if (queues.windowTold || queues.window == nullptr || queues.finished.empty()) return;
    queues.windowTold = PostMessageW(queues.window, queues.message, 0, 0) != FALSE;
}

void finish(WorkerQueues& queues, tasks::LaunchOutcome outcome) noexcept {
    toolkit::Locked locked(queues.lock);
    try {
        queues.finished.push_back(std::move(outcome));
    } catch (...) {
        // No memory left for the result: nobody can be told.
        return;
    }
    tellWindow(queues);
}

tasks::LaunchOutcome outcomeOf(const tasks::StartRequest& start) {
    return {start.requested, start.file, start.parameters, false, {}, start.kind};
}

void startInShell(WorkerQueues& queues, HWND owner, const tasks::StartRequest& start) noexcept {
    try {
        tasks::LaunchOutcome outcome = outcomeOf(start);
        try {
            const unsigned long error = queues.call->open(owner, start.file, start.parameters, start.directory);
            outcome.started = error == ERROR_SUCCESS;
            if (!outcome.started) outcome.reason = toolkit::systemErrorText(error, start.file);
        } catch (const std::exception& error) {
            outcome.reason = error.what();
        } catch (...) {
            outcome.reason = "Unbekannter Fehler";
        }
        finish(queues, std::move(outcome));
    } catch (...) {
        // No memory left for the result: nobody can be told.
    }
}

DWORD WINAPI work(void* parameter) noexcept {
    const std::unique_ptr<std::shared_ptr<WorkerQueues>> held(static_cast<std::shared_ptr<WorkerQueues>*>(parameter));
    WorkerQueues& queues = **held;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    for (;;) {
        tasks::StartRequest start;
        HWND owner = nullptr;
        {
            toolkit::Locked locked(queues.lock);
            if (queues.waiting.empty()) {
                --queues.workers;
                break;
            }
            start = std::move(queues.waiting.front());
            queues.waiting.pop_front();
            owner = queues.window;
        }
        startInShell(queues, owner, start);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

// A new worker for `queues`, counted before it runs; false (and the system's
// error code) when the system gives no thread.
bool startWorker(const std::shared_ptr<WorkerQueues>& queues, DWORD& error) {
    auto held = std::make_unique<std::shared_ptr<WorkerQueues>>(queues);
    const HANDLE thread =
        CreateThread(nullptr, kWorkerStack, &work, held.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread) {
        error = GetLastError();
        return false;
    }
    held.release();  // the worker owns it now
    CloseHandle(thread);
    return true;
}

}  // namespace

unsigned long ShellExecuteCall::open(HWND owner, const std::string& file, const std::string& parameters,
                                     const std::string& directory) {
    if (style_ == Style::Link) return toolkit::shellOpen(nullptr, file, parameters, directory, SW_SHOWNORMAL);
    return toolkit::shellOpen(owner, file, parameters, directory, SW_SHOW);
}

WorkerShell::WorkerShell(std::shared_ptr<ShellCall> call, unsigned message, int workers)
    : queues_(std::make_shared<WorkerQueues>(std::move(call), message, workers < 1 ? 1 : workers)) {}

WorkerShell::~WorkerShell() {
    toolkit::Locked locked(queues_->lock);
    queues_->window = nullptr;
    queues_->waiting.clear();
}

void WorkerShell::setWindow(HWND window) {
    toolkit::Locked locked(queues_->lock);
    queues_->window = window;
    tellWindow(*queues_);
}

void WorkerShell::open(const tasks::StartRequest& start) {
    {
        toolkit::Locked locked(queues_->lock);
        queues_->waiting.push_back(start);
        if (queues_->workers >= queues_->limit) return;  // a running worker takes it in turn
        ++queues_->workers;
    }
    DWORD error = ERROR_SUCCESS;
    if (startWorker(queues_, error)) return;

    // No thread. A worker still running takes the start in its turn; without
    // one, every waiting start fails here and is reported like any other failure.
    std::deque<tasks::StartRequest> failed;
    {
        toolkit::Locked locked(queues_->lock);
        if (--queues_->workers > 0) return;
        failed.swap(queues_->waiting);
    }
    for (const tasks::StartRequest& request : failed) {
        tasks::LaunchOutcome outcome = outcomeOf(request);
        outcome.reason = toolkit::systemErrorText(error);
        finish(*queues_, std::move(outcome));
    }
}

std::vector<tasks::LaunchOutcome> WorkerShell::takeFinished() {
    toolkit::Locked locked(queues_->lock);
    queues_->windowTold = false;
    return std::exchange(queues_->finished, {});
}

}  // namespace platform
