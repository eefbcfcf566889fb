// The launch path of the scheduler assembled from its own parts: the Planer's
// second-aligned toolkit timer on a form, the core planner, the shell port and
// the real shell call. Each step is stamped on the way; the probe stamps its own
// start. A "minute" lasts one second here, so many launches take seconds.
#include "launch_split.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "locale_moment.h"
#include "probe_log.h"
#include "program_folder.h"
#include "series.h"
#include "platform/worker_shell.h"
#include "tasks/planning/planner.h"
#include "toolkit.h"
#include "wide_text.h"

namespace e2e {
namespace {

// Three tasks share each "minute", so the second and third of a minute reach the shell only after
// the calls before them in the same tick have run; the "tick -> shell call" step shows that cost.
constexpr int kTasksPerMinute = 3;

// Stamps in UTC FILETIME units, by task name, from the window's and the workers' threads.
class Stamps {
public:
    Stamps() { InitializeCriticalSection(&lock_); }
    ~Stamps() { DeleteCriticalSection(&lock_); }
    void set(const std::string& task, ULONGLONG when) {
        EnterCriticalSection(&lock_);
        stamps_[task] = when;
        LeaveCriticalSection(&lock_);
    }
    // A task that was never stamped reads 0; runMode takes 0 as missing and leaves that task out
    // of every figure.
    ULONGLONG get(const std::string& task) {
        EnterCriticalSection(&lock_);
        const auto found = stamps_.find(task);
        const ULONGLONG when = found == stamps_.end() ? 0 : found->second;
        LeaveCriticalSection(&lock_);
        return when;
    }

private:
    CRITICAL_SECTION lock_;
    std::map<std::string, ULONGLONG> stamps_;
};

// The clock of the planner with one "minute" per real second: the time key counts seconds.
class SecondsAsMinutes : public tasks::Clock {
public:
    ULONGLONG lastReading = 0;
    // Keeps the raw UTC reading so TickStamper can record which tick handed out a task. The hour
    // and minute fields carry the seconds count's hundreds (mod 100) and remainder (mod 100), the
    // same pair timeKey prints.
    tasks::Moment now() override {
        lastReading = utcNow();
        const ULONGLONG second = lastReading / fileTimeSecond;
        const tasks::LocalTime local{2026, 12, 15, int(second / 100 % 100), int(second % 100), 0};
        return {"15.12.2026", timeKey(lastReading) + ":00", '3', local, 0};
    }
    tasks::Moment format(const tasks::LocalTime&) override { return now(); }
    int utcOffsetMinutesAt(long long) override { return 0; }
    std::optional<tasks::LocalTime> readDate(const std::string&) override { return std::nullopt; }
    tasks::TimeFormat timeFormat() override { return {}; }
    // Builds a five-character key from the whole seconds of a UTC FILETIME, e.g. a seconds count
    // ending in ...1234 gives "12:34". The task keys and now() both come from here, so a task made
    // with timeKey(start) has the key now() reports throughout the second that begins at start.
    // key[8] fits the five characters and the terminator because both values are below 100.
    static std::string timeKey(ULONGLONG utc) {
        const ULONGLONG second = utc / fileTimeSecond;
        char key[8];
        std::snprintf(key, sizeof key, "%02u:%02u", unsigned(second / 100 % 100), unsigned(second % 100));
        return key;
    }
};

// The real shell call, stamped as it begins; the task's name is its parameter.
class StampedCall : public platform::ShellCall {
public:
    explicit StampedCall(std::shared_ptr<Stamps> stamps) : stamps_(std::move(stamps)) {}
    // Stamps before the real call, so "shell call -> probe start" includes the shell call itself;
    // the stamp's key is the task name carried in parameters, e.g. "m0t2".
    unsigned long open(HWND__* owner, const std::string& file, const std::string& parameters,
                       const std::string& directory) override {
        stamps_->set(parameters, utcNow());
        return real_.open(owner, file, parameters, directory);
    }

private:
    std::shared_ptr<Stamps> stamps_;
    platform::ShellExecuteCall real_;
};

// The shell port as it was: the call made inside the tick.
class CallOnTheTick : public tasks::Shell {
public:
    explicit CallOnTheTick(platform::ShellCall& call) : call_(call) {}
    // Calls the shell on the caller's thread, so in the "before" mode each start runs inside the
    // tick and the next task's call waits for it.
    void open(const tasks::StartRequest& start) override {
        call_.open(nullptr, start.file, start.parameters, start.directory);
    }

private:
    platform::ShellCall& call_;
};

// Records which tick handed each task to the shell.
class TickStamper : public tasks::Shell {
public:
    TickStamper(tasks::Shell& next, SecondsAsMinutes& clock, Stamps& ticks)
        : next_(next), clock_(clock), ticks_(ticks) {}
    // Stamps the reading of the tick in which the planner hands the task over, then passes the
    // request on unchanged; this is the end point of "minute start -> tick".
    void open(const tasks::StartRequest& start) override {
        ticks_.set(start.parameters, clock_.lastReading);
        next_.open(start);
    }

private:
    tasks::Shell& next_;
    SecondsAsMinutes& clock_;
    Stamps& ticks_;
};

// Handed to the planner as its Timer and never runs; the ticks come from the toolkit timer on the
// form instead.
class NoTimer : public tasks::Timer {
public:
    void start() override {}
    void stop() override {}
    bool running() const override { return false; }
};

// An empty series prints 0 for its min and max.
void printStep(const char* what, const std::vector<double>& values) {
    std::printf("    %-28s median %6.1f ms  (min %.1f, max %.1f)\n", what, median(values),
                values.empty() ? 0 : *std::min_element(values.begin(), values.end()),
                values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
}

// One measured run. onWorkers picks the worker shell instead of the inline call; the form's
// message loop runs until three "minutes" after the last task, then the stamps are joined with the
// probe log by task name.
void runMode(const char* title, bool onWorkers, int launches) {
    ProgramFolder folder;
    Stamps ticks;
    SecondsAsMinutes clock;
    // Shared with the workers, which may outlive this run.
    const auto calls = std::make_shared<Stamps>();
    // One StampedCall serves both the worker shell and the inline shell, so both modes record
    // their calls in the same `calls` stamps.
    const auto stampedCall = std::make_shared<StampedCall>(calls);
    platform::WorkerShell workers(stampedCall, WM_APP + 1);
    CallOnTheTick inlineShell(*stampedCall);
    // The cast gives both branches of the conditional the same type, tasks::Shell&.
    TickStamper shell(onWorkers ? static_cast<tasks::Shell&>(workers) : inlineShell, clock, ticks);

    // Tasks from two seconds on, kTasksPerMinute per "minute".
    const int minutes = (launches + kTasksPerMinute - 1) / kTasksPerMinute;
    // Rounds down to the whole second, then adds two: at 10.4 s the first minute is 12 s, so at
    // least one full second passes before the first task falls due.
    const ULONGLONG firstMinute = (utcNow() / fileTimeSecond + 2) * fileTimeSecond;
    tasks::TaskTable table;
    // minutes rounds launches up to whole minutes: 10 launches give (10 + 2) / 3 = 4 minutes, so
    // 12 tasks.
    table.resizeTasks(minutes * kTasksPerMinute);
    std::map<std::string, ULONGLONG> minuteOfTask;
    for (int minute = 0; minute < minutes; ++minute) {
        for (int task = 0; task < kTasksPerMinute; ++task) {
            // Slots count from 1: minute 1, task 2 goes to 1 + 3 + 2 = 6. The list of lines is
            // read from slot 1 onward as well.
            tasks::TaskFields& fields = table[1 + minute * kTasksPerMinute + task];
            const ULONGLONG start = firstMinute + minute * fileTimeSecond;
            fields.path = toUtf8(folder.probe());
            fields.parameters = "m" + std::to_string(minute) + "t" + std::to_string(task);
            fields.timeKey = SecondsAsMinutes::timeKey(start);
            // "3" matches the weekday digit '3' that now() reports, so every task is due on the
            // faked day.
            fields.dayDigits = "3";
            minuteOfTask[fields.parameters] = start;
        }
    }
    NoTimer aktivierer;
    tasks::Planner planner(table, clock, shell, aktivierer);
    std::vector<std::string> lines;
    // Each slot's parameters, handed to every tick.
    for (std::size_t slot = 1; slot < table.size(); ++slot) lines.push_back(table[slot].parameters);

    toolkit::Application application("Figures");
    toolkit::Form form(application);
    form.create({L"OrveltaLaunchSplit", "Launch split", 100, 100});
    // The worker shell was given WM_APP + 1, and the watcher below answers that message on this
    // form with takeFinished, on the window's thread.
    workers.setWindow(form.hwnd());
    form.watchMessages([&workers](UINT message, WPARAM, LPARAM) {
        if (message == WM_APP + 1) workers.takeFinished();
    });
    toolkit::Timer planer;
    planer.create(form, {1000, true, true});
    planer.onTick = [&] { planner.tick(lines); };

    // Runs three seconds past the last task's second, so late starts and their probe records are
    // still caught: with 4 minutes the loop ends 7 seconds after firstMinute.
    const ULONGLONG end = firstMinute + (minutes + 3) * fileTimeSecond;
    while (utcNow() < end) {
        // Waits at most 20 ms for input, then drains every queued message, so timer ticks and the
        // workers' messages are dispatched on this thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    planer.stop();

    std::vector<double> toTick, toCall, toProbe, total;
    // A record counts only when it has one argument that names a known task and that task has both
    // a tick stamp and a call stamp, so the printed count can fall below the number of tasks.
    for (const auto& record : readProbeLog(folder.probeLog())) {
        if (record.arguments.size() != 1) continue;
        const std::string task = toUtf8(record.arguments[0]);
        if (!minuteOfTask.count(task) || !ticks.get(task) || !calls->get(task)) continue;
        toTick.push_back(millisecondsBetween(minuteOfTask[task], ticks.get(task)));
        toCall.push_back(millisecondsBetween(ticks.get(task), calls->get(task)));
        toProbe.push_back(millisecondsBetween(calls->get(task), record.startedUtc));
        total.push_back(millisecondsBetween(minuteOfTask[task], record.startedUtc));
    }
    std::printf("  %s: %zu of %zu launches\n", title, total.size(), minuteOfTask.size());
    printStep("minute start -> tick", toTick);
    printStep("tick -> shell call", toCall);
    printStep("shell call -> probe start", toProbe);
    printStep("minute start -> probe start", total);
}

}  // namespace

// The inline mode runs first and the worker mode second, each with its own folder, stamps and
// form.
void launchSplitFigures(int launches) {
    std::printf("== Launch path in steps: %d tasks per minute, a minute per second, in this process\n",
                kTasksPerMinute);
    runMode("before: the shell called inside the tick", false, launches);
    runMode("after: the starts on the shell's workers", true, launches);
    std::printf("  (tick -> shell call: for the n-th task of a minute, what the calls before it cost)\n");
}

}  // namespace e2e
