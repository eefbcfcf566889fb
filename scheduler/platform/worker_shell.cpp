#include "platform/worker_shell.h"

#include <windows.h>
#include <objbase.h>

#include <deque>
#include <exception>
#include <algorithm>
#include <map>
#include <utility>

#include "system/lock.h"
#include "system/shell_open.h"
#include "system/system_error.h"

namespace platform {

struct WorkerQueues;

namespace {

// A started process being watched; owned by the queues' map until it ends or
// the watching stops.
struct Watch {
    WorkerQueues* queues = nullptr;
    unsigned long long id = 0;
    HANDLE process = nullptr;
    HANDLE wait = nullptr;
    ULONGLONG startedTicks = 0;
    tasks::LaunchOutcome end;
};

}  // namespace

// What the window and the workers share; it lives as long as either needs it.
struct WorkerQueues : std::enable_shared_from_this<WorkerQueues> {
    WorkerQueues(std::shared_ptr<ShellCall> shellCall, UINT finishedMessage, const WorkerOptions& options)
        : call(std::move(shellCall)),
          message(finishedMessage),
          limit(options.workers < 1 ? 1 : options.workers),
          watchProcesses(options.watchProcesses),
          answerMs(options.answerMs) {}

    const std::shared_ptr<ShellCall> call;
    const UINT message;
    const int limit;
    const bool watchProcesses;
    const unsigned answerMs;

    toolkit::Lock lock;
    // Guarded by `lock`:
    HWND window = nullptr;
    std::deque<tasks::StartRequest> waiting;  // not yet in the shell
    int workers = 0;                          // threads running
    int unanswered = 0;                       // of them, in an open past its deadline: not counted
    std::vector<tasks::LaunchOutcome> finished;
    bool windowTold = false;  // a message about `finished` is on its way
    bool stopped = false;
    std::string stopReason;
    // The opens under way, and the pool's timer that looks at them while there are any.
    std::vector<struct InShell*> calls;
    HANDLE lookout = nullptr;
    unsigned long long nextWatch = 1;
    std::map<unsigned long long, std::unique_ptr<Watch>> watches;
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

// Called with the lock held.
void addFinished(WorkerQueues& queues, tasks::LaunchOutcome outcome) noexcept {
    try {
        queues.finished.push_back(std::move(outcome));
    } catch (...) {
        // No memory left for the result: nobody can be told.
        return;
    }
    tellWindow(queues);
}

void finish(WorkerQueues& queues, tasks::LaunchOutcome outcome) noexcept {
    toolkit::Locked locked(queues.lock);
    addFinished(queues, std::move(outcome));
}

tasks::LaunchOutcome outcomeOf(const tasks::StartRequest& start) {
    return {start.requested, start.file, start.parameters, false, {}, start.kind};
}

bool startWorker(const std::shared_ptr<WorkerQueues>& queues, DWORD& error);

// The process of a start has ended: its end is a result like the start.
void CALLBACK processEnded(void* parameter, BOOLEAN) noexcept {
    const Watch* const watch = static_cast<Watch*>(parameter);
    WorkerQueues& queues = *watch->queues;
    std::unique_ptr<Watch> owned;
    {
        toolkit::Locked locked(queues.lock);
        const auto found = queues.watches.find(watch->id);
        if (found == queues.watches.end()) return;  // the watching stopped: the one who stopped it closes it
        owned = std::move(found->second);
        queues.watches.erase(found);
        tasks::LaunchOutcome end = owned->end;
        DWORD code = 0;
        if (GetExitCodeProcess(owned->process, &code)) end.exitCode = code;
        end.runSeconds = static_cast<long long>((GetTickCount64() - owned->startedTicks) / 1000);
        addFinished(queues, std::move(end));
    }
    // From inside its own callback a wait is only marked for removal.
    UnregisterWaitEx(owned->wait, nullptr);
    CloseHandle(owned->process);
}

// The start's outcome, and its process watched when there is one. The start
// goes into the queue before its end can.
void finishStart(WorkerQueues& queues, tasks::LaunchOutcome outcome, HANDLE process) noexcept {
    std::unique_ptr<Watch> watch;
    if (process && queues.watchProcesses) {
        try {
            watch = std::make_unique<Watch>();
        } catch (...) {
        }
    }
    {
        toolkit::Locked locked(queues.lock);
        if (watch && !queues.stopped) {
            watch->queues = &queues;
            watch->id = queues.nextWatch++;
            watch->process = process;
            watch->startedTicks = GetTickCount64();
            watch->end = outcome;
            watch->end.event = tasks::OutcomeEvent::End;
            watch->end.watch = watch->id;
            // Kept before the wait is registered, and registered under the lock: an
            // end that comes at once waits until the watch is complete.
            Watch* const kept = watch.get();
            try {
                queues.watches[kept->id] = std::move(watch);
                if (RegisterWaitForSingleObject(&kept->wait, process, &processEnded, kept, INFINITE,
                                                WT_EXECUTEONLYONCE)) {
                    outcome.watch = kept->id;
                    process = nullptr;  // the watch has it
                } else {
                    queues.watches.erase(kept->id);  // no end comes for it
                }
            } catch (...) {
                // Not kept: no end comes for it.
            }
        }
        addFinished(queues, std::move(outcome));
    }
    if (process) CloseHandle(process);
}

}  // namespace

// One open under way: since when, and whether it was told as late.
struct InShell {
    ULONGLONG since = 0;
    tasks::LaunchOutcome noAnswer;
    bool late = false;
};

namespace {

// How often the opens under way are looked at: a late one is told at most a quarter late.
unsigned lookoutPeriodMs(const WorkerQueues& queues) { return queues.answerMs < 400 ? 100 : queues.answerMs / 4; }

// The pool's timer, while opens are under way: an open that has not come back
// in time is told once, and a worker more may take the waiting starts. Once no
// open is under way it ends itself, so an idle program is never woken for it.
void CALLBACK lookAtOpens(void* parameter, BOOLEAN) noexcept {
    WorkerQueues& queues = *static_cast<WorkerQueues*>(parameter);
    bool anotherWorker = false;
    {
        toolkit::Locked locked(queues.lock);
        const ULONGLONG now = GetTickCount64();
        for (InShell* call : queues.calls) {
            if (call->late || now - call->since < queues.answerMs) continue;
            call->late = true;
            ++queues.unanswered;
            addFinished(queues, call->noAnswer);
        }
        if (!queues.stopped && !queues.waiting.empty() && queues.workers - queues.unanswered < queues.limit) {
            ++queues.workers;
            anotherWorker = true;
        }
        if (queues.calls.empty() && queues.workers == 0 && queues.lookout) {
            // From inside its own callback a timer is only marked for removal.
            DeleteTimerQueueTimer(nullptr, queues.lookout, nullptr);
            queues.lookout = nullptr;
        }
    }
    DWORD error = ERROR_SUCCESS;
    if (anotherWorker && !startWorker(queues.shared_from_this(), error)) {
        // A running worker takes the waiting starts in turn.
        toolkit::Locked locked(queues.lock);
        --queues.workers;
    }
}

// Called with the lock held, as workers are started.
// The timer lives no longer than the WorkerShell, which removes it.
void keepLookout(WorkerQueues& queues) noexcept {
    if (queues.lookout) return;
    const unsigned period = lookoutPeriodMs(queues);
    if (!CreateTimerQueueTimer(&queues.lookout, nullptr, &lookAtOpens, &queues, period, period, WT_EXECUTEDEFAULT))
        queues.lookout = nullptr;  // nothing is told late; the starts themselves go on
}

void startInShell(WorkerQueues& queues, HWND owner, const tasks::StartRequest& start, InShell& call) noexcept {
    try {
        tasks::LaunchOutcome outcome = outcomeOf(start);
        void* process = nullptr;
        try {
            const unsigned long error =
                queues.watchProcesses
                    ? queues.call->openProcess(owner, start.file, start.parameters, start.directory, process)
                    : queues.call->open(owner, start.file, start.parameters, start.directory);
            outcome.started = error == ERROR_SUCCESS;
            if (!outcome.started) outcome.reason = toolkit::systemErrorText(error, start.file);
        } catch (const std::exception& error) {
            outcome.reason = error.what();
        } catch (...) {
            outcome.reason = "Unbekannter Fehler";
        }
        {
            toolkit::Locked locked(queues.lock);
            const auto listed = std::find(queues.calls.begin(), queues.calls.end(), &call);
            if (listed != queues.calls.end()) queues.calls.erase(listed);
            if (call.late) --queues.unanswered;
        }
        finishStart(queues, std::move(outcome), static_cast<HANDLE>(process));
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
        InShell call;
        {
            toolkit::Locked locked(queues.lock);
            if (queues.waiting.empty()) {
                --queues.workers;
                break;
            }
            start = std::move(queues.waiting.front());
            queues.waiting.pop_front();
            owner = queues.window;
            try {
                call.since = GetTickCount64();
                call.noAnswer = outcomeOf(start);
                call.noAnswer.event = tasks::OutcomeEvent::NoAnswer;
                call.noAnswer.started = true;
                queues.calls.push_back(&call);
            } catch (...) {
                // Not looked at: the start goes on all the same.
            }
        }
        startInShell(queues, owner, start, call);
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

// Nothing is watched any more; a watch whose end is being reported right now finishes first.
void stopWatching(WorkerQueues& queues) {
    std::map<unsigned long long, std::unique_ptr<Watch>> watches;
    {
        toolkit::Locked locked(queues.lock);
        watches.swap(queues.watches);
    }
    for (auto& watch : watches) {
        UnregisterWaitEx(watch.second->wait, INVALID_HANDLE_VALUE);
        CloseHandle(watch.second->process);
    }
}

}  // namespace

unsigned long ShellExecuteCall::open(HWND owner, const std::string& file, const std::string& parameters,
                                     const std::string& directory) {
    void* process = nullptr;
    const unsigned long error = openProcess(owner, file, parameters, directory, process);
    if (process) CloseHandle(process);
    return error;
}

unsigned long ShellExecuteCall::openProcess(HWND owner, const std::string& file, const std::string& parameters,
                                            const std::string& directory, void*& process) {
    process = nullptr;
    if (style_ == Style::Link) return toolkit::shellOpen(nullptr, file, parameters, directory, SW_SHOWNORMAL);
    return toolkit::shellOpen(owner, file, parameters, directory, SW_SHOW, &process);
}

WorkerShell::WorkerShell(std::shared_ptr<ShellCall> call, unsigned message, int workers)
    : WorkerShell(std::move(call), message, WorkerOptions{workers}) {}

WorkerShell::WorkerShell(std::shared_ptr<ShellCall> call, unsigned message, const WorkerOptions& options)
    : queues_(std::make_shared<WorkerQueues>(std::move(call), message, options)) {}

WorkerShell::~WorkerShell() {
    {
        toolkit::Locked locked(queues_->lock);
        queues_->window = nullptr;
        queues_->waiting.clear();
        queues_->stopped = true;
    }
    stopWatching(*queues_);
    HANDLE lookout = nullptr;
    {
        toolkit::Locked locked(queues_->lock);
        std::swap(lookout, queues_->lookout);
    }
    // Waits for a look that is under way.
    if (lookout) DeleteTimerQueueTimer(nullptr, lookout, INVALID_HANDLE_VALUE);
}

void WorkerShell::setWindow(HWND window) {
    toolkit::Locked locked(queues_->lock);
    queues_->window = window;
    tellWindow(*queues_);
}

void WorkerShell::open(const tasks::StartRequest& start) {
    {
        toolkit::Locked locked(queues_->lock);
        if (queues_->stopped) {
            tasks::LaunchOutcome refused = outcomeOf(start);
            refused.reason = queues_->stopReason;
            addFinished(*queues_, std::move(refused));
            return;
        }
        queues_->waiting.push_back(start);
        // A running worker takes it in turn; one whose open does not answer does not count.
        if (queues_->workers - queues_->unanswered >= queues_->limit) return;
        ++queues_->workers;
        keepLookout(*queues_);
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

void WorkerShell::stop(const std::string& reason, unsigned waitMs) {
    std::deque<tasks::StartRequest> left;
    {
        toolkit::Locked locked(queues_->lock);
        queues_->stopped = true;
        queues_->stopReason = reason;
        left.swap(queues_->waiting);
    }
    const ULONGLONG until = GetTickCount64() + waitMs;
    for (;;) {
        {
            toolkit::Locked locked(queues_->lock);
            if (queues_->workers - queues_->unanswered <= 0) break;
        }
        if (GetTickCount64() >= until) break;
        Sleep(10);
    }
    {
        toolkit::Locked locked(queues_->lock);
        for (const tasks::StartRequest& request : left) {
            tasks::LaunchOutcome outcome = outcomeOf(request);
            outcome.reason = reason;
            addFinished(*queues_, std::move(outcome));
        }
    }
    stopWatching(*queues_);
}

std::size_t WorkerShell::watching() const {
    toolkit::Locked locked(queues_->lock);
    return queues_->watches.size();
}

bool WorkerShell::busy() const {
    toolkit::Locked locked(queues_->lock);
    return !queues_->waiting.empty() || queues_->workers - queues_->unanswered > 0 || !queues_->finished.empty();
}

}  // namespace platform
