#include "platform/worker_shell.h"

#include <windows.h>
#include <objbase.h>

#include <exception>

#include "system/shell_open.h"
#include "system/system_error.h"

namespace platform {
namespace {

// Everything one worker needs, owned by the worker once it runs.
struct Job {
    std::shared_ptr<ShellCall> call;
    HWND window;
    UINT message;
    std::string directory;
    tasks::LaunchOutcome outcome;
};

void fail(tasks::LaunchOutcome& outcome, const std::string& reason) {
    outcome.started = false;
    outcome.reason = reason;
}

// Hands the outcome to the window; dropped when the window is gone.
void post(Job& job) noexcept {
    try {
        auto outcome = std::make_unique<tasks::LaunchOutcome>(std::move(job.outcome));
        if (PostMessageW(job.window, job.message, 0, reinterpret_cast<LPARAM>(outcome.get())))
            outcome.release();  // the window owns it now
    } catch (...) {
        // No memory left for the result: nobody can be told.
    }
}

DWORD WINAPI runJob(void* parameter) noexcept {
    std::unique_ptr<Job> job(static_cast<Job*>(parameter));
    tasks::LaunchOutcome& outcome = job->outcome;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    try {
        const unsigned long error =
            job->call->open(job->window, outcome.file, outcome.parameters, job->directory);
        outcome.started = error == ERROR_SUCCESS;
        if (!outcome.started) outcome.reason = toolkit::systemErrorText(error);
    } catch (const std::exception& error) {
        fail(outcome, error.what());
    } catch (...) {
        fail(outcome, "Unbekannter Fehler");
    }
    if (SUCCEEDED(com)) CoUninitialize();
    post(*job);
    return 0;
}

}  // namespace

unsigned long ShellExecuteCall::open(HWND owner, const std::string& file,
                                     const std::string& parameters, const std::string& directory) {
    return toolkit::shellOpen(owner, file, parameters, directory, SW_SHOW);
}

void WorkerShell::open(const tasks::StartRequest& start) {
    auto job = std::make_unique<Job>(Job{call_, window_, message_, start.directory,
                                         {start.requested, start.file, start.parameters, false, {}, start.kind}});
    const HANDLE thread = CreateThread(nullptr, 0, &runJob, job.get(), 0, nullptr);
    if (!thread) {
        // No thread: the start fails here, and is reported like any other failed start.
        fail(job->outcome, toolkit::systemErrorText(GetLastError()));
        post(*job);
        return;
    }
    job.release();  // the worker owns it now
    CloseHandle(thread);
}

std::unique_ptr<tasks::LaunchOutcome> takeLaunchOutcome(std::intptr_t lParam) {
    return std::unique_ptr<tasks::LaunchOutcome>(reinterpret_cast<tasks::LaunchOutcome*>(lParam));
}

}  // namespace platform
