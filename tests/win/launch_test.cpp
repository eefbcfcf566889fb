// Starts on worker threads: a start that hangs in the shell holds up neither the
// other starts of its minute nor the planner; every outcome comes back to the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/worker_shell.h"
#include "system/system_error.h"
#include "tasks/history/history_line.h"
#include "tasks/planning/planner.h"
#include "test_folder.h"

namespace {

double millisecondsSince(LONGLONG start) {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * double(now.QuadPart - start) / double(frequency.QuadPart);
}

LONGLONG counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// A shell whose call for `blockingFile` does not return until released, as an
// open of a path that times out would; every call is recorded with its time.
class BlockingShellCall : public platform::ShellCall {
public:
    explicit BlockingShellCall(std::string blockingFile)
        : blockingFile_(std::move(blockingFile)), release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        InitializeCriticalSection(&lock_);
    }
    ~BlockingShellCall() override {
        DeleteCriticalSection(&lock_);
        CloseHandle(release_);
    }
    void release() { SetEvent(release_); }

    unsigned long open(HWND__*, const std::string& file, const std::string&,
                       const std::string&) override {
        record(file);
        if (file == blockingFile_) {
            // Bounded, so a broken test cannot hang the suite.
            WaitForSingleObject(release_, 20000);
            record(file + " returned");
        }
        return file.find("fehlt") != std::string::npos ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    }

    // When the call for `file` was entered, in counter ticks; 0 when it was not.
    LONGLONG entered(const std::string& file) {
        EnterCriticalSection(&lock_);
        const auto found = calls_.find(file);
        const LONGLONG when = found == calls_.end() ? 0 : found->second;
        LeaveCriticalSection(&lock_);
        return when;
    }

private:
    void record(const std::string& what) {
        EnterCriticalSection(&lock_);
        calls_[what] = counterNow();
        LeaveCriticalSection(&lock_);
    }

    std::string blockingFile_;
    HANDLE release_;
    CRITICAL_SECTION lock_;
    std::map<std::string, LONGLONG> calls_;
};

// A clock the test moves by hand.
class SetClock : public tasks::Clock {
public:
    tasks::Moment moment{"15.12.2026", "10:00:00", '3', {2026, 12, 15, 10, 0, 0}, 60};
    tasks::Moment now() override { return moment; }
    tasks::Moment format(const tasks::LocalTime&) override { return moment; }
    int utcOffsetMinutesAt(long long) override { return moment.utcOffsetMinutes; }
    std::optional<tasks::LocalTime> readDate(const std::string&) override { return std::nullopt; }
    tasks::TimeFormat timeFormat() override { return {}; }
};

class IdleTimer : public tasks::Timer {
public:
    void start() override { on = true; }
    void stop() override { on = false; }
    bool running() const override { return on; }
    bool on = false;
};

// A window of this thread that takes the workers' outcomes when their message comes.
class OutcomeWindow {
public:
    static constexpr UINT kMessage = WM_APP + 7;
    OutcomeWindow()
        : hwnd_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                nullptr)) {}
    ~OutcomeWindow() { DestroyWindow(hwnd_); }
    HWND hwnd() const { return hwnd_; }

    // The outcomes taken so far, waiting up to `timeoutMs` until there are `count`.
    const std::vector<tasks::LaunchOutcome>& collect(platform::WorkerShell& workers, std::size_t count,
                                                     DWORD timeoutMs) {
        const DWORD start = GetTickCount();
        while (outcomes_.size() < count && GetTickCount() - start < timeoutMs) {
            MSG message;
            if (PeekMessageW(&message, hwnd_, kMessage, kMessage, PM_REMOVE)) {
                ++messages_;
                for (tasks::LaunchOutcome& outcome : workers.takeFinished()) outcomes_.push_back(std::move(outcome));
            } else {
                Sleep(5);
            }
        }
        return outcomes_;
    }
    int messages() const { return messages_; }

private:
    HWND hwnd_;
    std::vector<tasks::LaunchOutcome> outcomes_;
    int messages_ = 0;
};

tasks::TaskFields task(const std::string& path, const std::string& timeKey) {
    tasks::TaskFields fields;
    fields.path = path;
    fields.parameters = "/p";
    fields.timeKey = timeKey;
    fields.dayDigits = "3";
    return fields;
}

TEST(WorkerLaunch, AStartThatHangsHoldsUpNeitherTheNextStartNorTheTicks) {
    auto shell = std::make_shared<BlockingShellCall>("C:\\Netz\\h\xC3\xA4ngt.exe");
    // Whatever happens below, the hanging start ends with the test.
    const std::unique_ptr<BlockingShellCall, void (*)(BlockingShellCall*)> releaseAtEnd(
        shell.get(), [](BlockingShellCall* call) { call->release(); });
    OutcomeWindow window;
    ASSERT_NE(window.hwnd(), nullptr);
    platform::WorkerShell workers(shell, OutcomeWindow::kMessage);
    workers.setWindow(window.hwnd());

    tasks::TaskTable table;
    table.resizeTasks(3);
    table[1] = task("C:\\Netz\\h\xC3\xA4ngt.exe", "10:00");
    table[2] = task("C:\\Tools\\zweite.exe", "10:00");
    table[3] = task("C:\\Tools\\fehlt.exe", "10:01");
    SetClock clock;
    IdleTimer aktivierer;
    tasks::Planner planner(table, clock, workers, aktivierer);
    const std::vector<std::string> lines{"haengt", "zweite", "fehlt"};

    const LONGLONG tickStart = counterNow();
    planner.tick(lines);
    const double tickMs = millisecondsSince(tickStart);

    // The second task of the minute is in the shell while the first still hangs there.
    const auto bothEntered = [&] {
        return shell->entered("C:\\Tools\\zweite.exe") && shell->entered("C:\\Netz\\h\xC3\xA4ngt.exe");
    };
    while (!bothEntered() && millisecondsSince(tickStart) < 5000) Sleep(1);
    ASSERT_NE(shell->entered("C:\\Tools\\zweite.exe"), 0) << "the second start never came";
    ASSERT_NE(shell->entered("C:\\Netz\\h\xC3\xA4ngt.exe"), 0);
    EXPECT_EQ(shell->entered("C:\\Netz\\h\xC3\xA4ngt.exe returned"), 0);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const double secondStartMs =
        1000.0 * double(shell->entered("C:\\Tools\\zweite.exe") - tickStart) / double(frequency.QuadPart);
    std::printf("[ figure ] tick returned after %.1f ms, second start in the shell %.1f ms after the tick\n",
                tickMs, secondStartMs);
    // The tick came back and the second start entered the shell while the first still hangs there,
    // which is the promise; how soon is a figure (above), not a test: it depends on the machine's load.

    // Ticks go on through the next minute, and its task starts, while the first still hangs.
    clock.moment.time = "10:01:00";
    clock.moment.local.minute = 1;
    for (int tick = 0; tick < 5; ++tick) planner.tick(lines);
    const std::vector<tasks::LaunchOutcome>& early = window.collect(workers, 2, 5000);
    ASSERT_EQ(early.size(), 2u);
    EXPECT_EQ(shell->entered("C:\\Netz\\h\xC3\xA4ngt.exe returned"), 0) << "the first start hangs still";

    shell->release();
    const std::vector<tasks::LaunchOutcome>& all = window.collect(workers, 3, 10000);
    ASSERT_EQ(all.size(), 3u);
    std::map<std::string, tasks::LaunchOutcome> byFile;
    for (const tasks::LaunchOutcome& outcome : all) byFile[outcome.file] = outcome;
    EXPECT_EQ(all.back().file, "C:\\Netz\\h\xC3\xA4ngt.exe") << "the hanging start ends last";

    struct Expected {
        const char* file;
        const char* requestedTime;
        bool started;
        std::string reason;
    };
    const Expected expected[] = {
        {"C:\\Netz\\h\xC3\xA4ngt.exe", "10:00:00", true, ""},
        {"C:\\Tools\\zweite.exe", "10:00:00", true, ""},
        {"C:\\Tools\\fehlt.exe", "10:01:00", false, toolkit::systemErrorText(ERROR_FILE_NOT_FOUND)},
    };
    for (const Expected& e : expected) {
        ASSERT_EQ(byFile.count(e.file), 1u) << e.file;
        const tasks::LaunchOutcome& outcome = byFile[e.file];
        EXPECT_EQ(outcome.requested.date, "15.12.2026") << e.file;
        EXPECT_EQ(outcome.requested.time, e.requestedTime) << e.file;
        EXPECT_EQ(outcome.parameters, "/p") << e.file;
        EXPECT_EQ(outcome.started, e.started) << e.file;
        EXPECT_EQ(outcome.reason, e.reason) << e.file;
    }
}

// A quick shell: counts how many calls are in it at once, and the order they came in.
class CountingShellCall : public platform::ShellCall {
public:
    CountingShellCall() { InitializeCriticalSection(&lock_); }
    ~CountingShellCall() override { DeleteCriticalSection(&lock_); }

    unsigned long open(HWND__*, const std::string& file, const std::string&, const std::string&) override {
        const LONG inside = InterlockedIncrement(&inside_);
        EnterCriticalSection(&lock_);
        order_.push_back(file);
        if (inside > mostInside_) mostInside_ = inside;
        LeaveCriticalSection(&lock_);
        Sleep(1);  // a start takes a moment, so that the workers overlap
        InterlockedDecrement(&inside_);
        return ERROR_SUCCESS;
    }
    std::vector<std::string> order() {
        EnterCriticalSection(&lock_);
        std::vector<std::string> copy = order_;
        LeaveCriticalSection(&lock_);
        return copy;
    }
    LONG mostInside() const { return mostInside_; }

private:
    CRITICAL_SECTION lock_;
    volatile LONG inside_ = 0;
    LONG mostInside_ = 0;
    std::vector<std::string> order_;
};

TEST(WorkerLaunch, AThousandTasksDueInOneMinuteAllStartInTheirOrderOnAFewWorkers) {
    constexpr int kTasks = 1000;
    auto shell = std::make_shared<CountingShellCall>();
    OutcomeWindow window;
    ASSERT_NE(window.hwnd(), nullptr);
    platform::WorkerShell workers(shell, OutcomeWindow::kMessage);
    workers.setWindow(window.hwnd());

    tasks::TaskTable table;
    table.resizeTasks(kTasks);
    std::vector<std::string> lines;
    for (int slot = 1; slot <= kTasks; ++slot) {
        table[slot] = task("C:\\Tools\\t" + std::to_string(slot) + ".exe", "10:00");
        lines.push_back("t" + std::to_string(slot));
    }
    SetClock clock;
    IdleTimer aktivierer;
    tasks::Planner planner(table, clock, workers, aktivierer);

    const LONGLONG tickStart = counterNow();
    planner.tick(lines);
    const double tickMs = millisecondsSince(tickStart);
    const std::vector<tasks::LaunchOutcome>& outcomes = window.collect(workers, kTasks, 60000);
    std::printf("[ figure ] %d starts: tick %.1f ms, all outcomes back after %.0f ms, %d messages, "
                "at most %ld in the shell at once\n",
                kTasks, tickMs, millisecondsSince(tickStart), window.messages(), shell->mostInside());

    ASSERT_EQ(outcomes.size(), std::size_t(kTasks));
    for (const tasks::LaunchOutcome& outcome : outcomes)
        EXPECT_TRUE(outcome.started) << outcome.file << ": " << outcome.reason;
    EXPECT_LE(shell->mostInside(), platform::WorkerShell::kWorkers);
    EXPECT_GE(shell->mostInside(), 2) << "the workers never overlapped";
    // In table order: a start is overtaken by at most the starts on the other workers.
    const std::vector<std::string> order = shell->order();
    ASSERT_EQ(order.size(), std::size_t(kTasks));
    for (int place = 0; place < kTasks; ++place) {
        const int slot = std::stoi(order[place].substr(order[place].find("\\t") + 2));
        EXPECT_LT(std::abs(slot - 1 - place), platform::WorkerShell::kWorkers) << order[place] << " at " << place;
    }
    EXPECT_LT(window.messages(), kTasks) << "one message may carry many outcomes";
}

TEST(WorkerLaunch, TheResultMessageFromElsewhereFindsNothingAndTheRealOutcomeComesOnce) {
    auto shell = std::make_shared<BlockingShellCall>("C:\\Netz\\langsam.exe");
    const std::unique_ptr<BlockingShellCall, void (*)(BlockingShellCall*)> releaseAtEnd(
        shell.get(), [](BlockingShellCall* call) { call->release(); });
    OutcomeWindow window;
    platform::WorkerShell workers(shell, OutcomeWindow::kMessage);
    workers.setWindow(window.hwnd());
    workers.open({"C:\\Netz\\langsam.exe", "/p", "C:\\Netz", {"15.12.2026", "10:00:00", '3'}});
    for (const DWORD begin = GetTickCount(); !shell->entered("C:\\Netz\\langsam.exe") && GetTickCount() - begin < 5000;)
        Sleep(1);

    // Posted by anybody, with nothing or with what looks like a pointer.
    ASSERT_TRUE(PostMessageW(window.hwnd(), OutcomeWindow::kMessage, 0, 0));
    ASSERT_TRUE(PostMessageW(window.hwnd(), OutcomeWindow::kMessage, 0, LPARAM(0x12345678)));
    EXPECT_TRUE(window.collect(workers, 1, 500).empty());
    EXPECT_EQ(window.messages(), 2);

    shell->release();
    ASSERT_EQ(window.collect(workers, 1, 10000).size(), 1u);
    EXPECT_EQ(window.collect(workers, 2, 300).size(), 1u) << "one start, one outcome";
    const tasks::LaunchOutcome& outcome = window.collect(workers, 1, 0).front();
    EXPECT_EQ(outcome.file, "C:\\Netz\\langsam.exe");
    EXPECT_EQ(outcome.parameters, "/p");
    EXPECT_TRUE(outcome.started);
}

// Run only as the child of the next test: hands a start to a shell call that
// never returns, then lets the program end.
TEST(WorkerLaunchChild, DISABLED_EndsWhileAStartHangs) {
    auto shell = std::make_shared<BlockingShellCall>("C:\\Netz\\nie.exe");
    OutcomeWindow window;
    platform::WorkerShell workers(shell, OutcomeWindow::kMessage);
    workers.setWindow(window.hwnd());
    workers.open({"C:\\Netz\\nie.exe", "", "", {"15.12.2026", "10:00:00", '3'}});
    while (!shell->entered("C:\\Netz\\nie.exe")) Sleep(1);
}

TEST(WorkerLaunch, TheProgramEndsWhileAStartStillHangsInTheShell) {
    wchar_t self[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring commandLine = L"\"" + std::wstring(self) +
                               L"\" --gtest_also_run_disabled_tests"
                               L" --gtest_filter=WorkerLaunchChild.DISABLED_EndsWhileAStartHangs";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(self, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &child));
    // The hanging call would block for 20 s; the child must be gone long before.
    const DWORD waited = WaitForSingleObject(child.hProcess, 15000);
    DWORD exitCode = 1;
    GetExitCodeProcess(child.hProcess, &exitCode);
    if (waited != WAIT_OBJECT_0) TerminateProcess(child.hProcess, 1);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program waited for the hanging start";
    EXPECT_EQ(exitCode, 0u);
}

TEST(WorkerLaunch, AFileThatIsNoProgramGivesError193WithItsPathInTheText) {
    wintest::TestFolder folder;
    const std::string path = folder.file("kaputt.exe");
    wintest::writeBytes(path, "Das ist kein Programm.\r\n");
    OutcomeWindow window;
    platform::WorkerShell workers(std::make_shared<platform::ShellExecuteCall>(), OutcomeWindow::kMessage);
    workers.setWindow(window.hwnd());
    workers.open({path, "", folder.path(), {"15.12.2026", "10:00:00", '3'}});

    const std::vector<tasks::LaunchOutcome>& outcomes = window.collect(workers, 1, 20000);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].started);
    // The system's own text has an insert for the file; the reason names the file there.
    ASSERT_NE(toolkit::systemErrorText(ERROR_BAD_EXE_FORMAT).find("%1"), std::string::npos);
    EXPECT_EQ(outcomes[0].reason, toolkit::systemErrorText(ERROR_BAD_EXE_FORMAT, path));
    EXPECT_EQ(outcomes[0].reason.find("%1"), std::string::npos) << outcomes[0].reason;
    EXPECT_NE(outcomes[0].reason.find(path), std::string::npos) << outcomes[0].reason;
}

TEST(WorkerLaunch, TheRealShellCallReportsAMissingFileWithoutUi) {
    platform::ShellExecuteCall call;
    const DWORD before = GetTickCount();
    const unsigned long error =
        call.open(nullptr, "C:\\gibt es nicht\\nirgends.exe", "/x", "C:\\gibt es nicht");
    EXPECT_TRUE(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) << error;
    EXPECT_LT(GetTickCount() - before, 10000u) << "no box waited for a user";
}

}  // namespace

namespace {

// The system's command interpreter: a real process that ends with the code it is told.
std::string commandInterpreter() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    std::string path;
    for (UINT i = 0; i < length; ++i) path += char(folder[i]);
    return path + "\\cmd.exe";
}

std::size_t countOf(const std::vector<tasks::LaunchOutcome>& outcomes, tasks::OutcomeEvent event) {
    std::size_t count = 0;
    for (const tasks::LaunchOutcome& outcome : outcomes) count += outcome.event == event ? 1 : 0;
    return count;
}

}  // namespace

// Every started process is watched on the system's thread pool, and its end comes
// back after its start with the exit code, under the start's number.
TEST(WorkerLaunch, TheEndOfEveryStartedProcessComesBackWithItsExitCode) {
    constexpr int kStarts = 40;
    OutcomeWindow window;
    platform::WorkerShell workers(std::make_shared<platform::ShellExecuteCall>(), OutcomeWindow::kMessage,
                                  platform::WorkerOptions{platform::kShellWorkers, true});
    workers.setWindow(window.hwnd());
    const std::string cmd = commandInterpreter();
    for (int start = 0; start < kStarts; ++start)
        workers.open({cmd, "/c exit " + std::to_string(start), "", {"15.12.2026", "10:00:00", '3'}});

    const std::vector<tasks::LaunchOutcome>& outcomes = window.collect(workers, 2 * kStarts, 60000);
    ASSERT_EQ(outcomes.size(), std::size_t(2 * kStarts));
    EXPECT_EQ(countOf(outcomes, tasks::OutcomeEvent::End), std::size_t(kStarts));
    std::map<unsigned long long, const tasks::LaunchOutcome*> startOf;
    for (const tasks::LaunchOutcome& outcome : outcomes) {
        if (outcome.event == tasks::OutcomeEvent::Start) {
            ASSERT_TRUE(outcome.started) << outcome.reason;
            ASSERT_NE(outcome.watch, 0u);
            EXPECT_TRUE(startOf.insert({outcome.watch, &outcome}).second) << "one number per start";
            continue;
        }
        const auto start = startOf.find(outcome.watch);
        ASSERT_NE(start, startOf.end()) << "an end before its start";
        EXPECT_EQ(outcome.parameters, start->second->parameters);
        EXPECT_EQ("/c exit " + std::to_string(outcome.exitCode), outcome.parameters);
        EXPECT_GE(outcome.runSeconds, 0);
        EXPECT_LT(outcome.runSeconds, 60);
    }
    EXPECT_EQ(workers.watching(), 0u);
}

// A start without a watch gives no end; with the history opener nothing is watched.
TEST(WorkerLaunch, WithoutWatchingThereIsNoEnd) {
    OutcomeWindow window;
    platform::WorkerShell workers(std::make_shared<platform::ShellExecuteCall>(), OutcomeWindow::kMessage);
    workers.setWindow(window.hwnd());
    workers.open({commandInterpreter(), "/c exit 3", "", {"15.12.2026", "10:00:00", '3'}});
    ASSERT_EQ(window.collect(workers, 1, 20000).size(), 1u);
    EXPECT_EQ(window.collect(workers, 2, 1500).size(), 1u);
    EXPECT_EQ(window.collect(workers, 1, 0)[0].watch, 0u);
}

// At the end no waiting start is lost: each becomes an outcome with the reason,
// and so does a start asked for afterwards; the start in the shell is not waited for past the moment.
TEST(WorkerLaunch, StopRecordsEveryWaitingStartAndStartsNothingMore) {
    auto shell = std::make_shared<BlockingShellCall>("C:\\Netz\\h\xC3\xA4ngt.exe");
    const std::unique_ptr<BlockingShellCall, void (*)(BlockingShellCall*)> releaseAtEnd(
        shell.get(), [](BlockingShellCall* call) { call->release(); });
    OutcomeWindow window;
    platform::WorkerShell workers(shell, OutcomeWindow::kMessage, 1);
    workers.setWindow(window.hwnd());
    const tasks::Moment moment{"15.12.2026", "10:00:00", '3'};
    workers.open({"C:\\Netz\\h\xC3\xA4ngt.exe", "", "", moment});
    for (const char* file : {"C:\\a.exe", "C:\\b.exe", "C:\\c.exe"}) workers.open({file, "", "", moment});
    for (const DWORD begin = GetTickCount();
         !shell->entered("C:\\Netz\\h\xC3\xA4ngt.exe") && GetTickCount() - begin < 5000;)
        Sleep(1);

    const DWORD before = GetTickCount();
    workers.stop("Planer beendet", 300);
    EXPECT_LT(GetTickCount() - before, 3000u) << "waited for the start that hangs";
    workers.open({"C:\\d.exe", "", "", moment});
    const std::vector<tasks::LaunchOutcome>& outcomes = window.collect(workers, 4, 2000);
    ASSERT_EQ(outcomes.size(), 4u);
    const char* const expected[] = {"C:\\a.exe", "C:\\b.exe", "C:\\c.exe", "C:\\d.exe"};
    for (std::size_t at = 0; at < outcomes.size(); ++at) {
        EXPECT_EQ(outcomes[at].file, expected[at]);
        EXPECT_FALSE(outcomes[at].started);
        EXPECT_EQ(outcomes[at].reason, "Planer beendet");
    }
    EXPECT_EQ(shell->entered("C:\\a.exe"), 0) << "a waiting start went to the shell after the stop";
}

// An open that does not come back in time is told once and no longer holds the
// only worker: the start behind it goes to the shell.
TEST(WorkerLaunch, AnOpenWithoutAnswerIsToldOnceAndHoldsNoLaterStart) {
    auto shell = std::make_shared<BlockingShellCall>("C:\\Netz\\nie.exe");
    const std::unique_ptr<BlockingShellCall, void (*)(BlockingShellCall*)> releaseAtEnd(
        shell.get(), [](BlockingShellCall* call) { call->release(); });
    OutcomeWindow window;
    platform::WorkerShell workers(shell, OutcomeWindow::kMessage, platform::WorkerOptions{1, false, 400});
    workers.setWindow(window.hwnd());
    const tasks::Moment moment{"15.12.2026", "10:00:00", '3'};
    workers.open({"C:\\Netz\\nie.exe", "/p", "", moment});
    workers.open({"C:\\danach.exe", "", "", moment});

    const std::vector<tasks::LaunchOutcome>& outcomes = window.collect(workers, 2, 5000);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].event, tasks::OutcomeEvent::NoAnswer);
    EXPECT_EQ(outcomes[0].file, "C:\\Netz\\nie.exe");
    EXPECT_EQ(tasks::historyLine(outcomes[0]),
              "15.12.2026 10:00:00 | keine Antwort | die Shell hat nach 30 Sekunden nicht geantwortet | "
              "C:\\Netz\\nie.exe | /p");
    EXPECT_EQ(outcomes[1].file, "C:\\danach.exe");
    EXPECT_TRUE(outcomes[1].started);
    // When it comes back at last, its start is recorded as any other, and nothing is told twice.
    shell->release();
    ASSERT_EQ(window.collect(workers, 3, 5000).size(), 3u);
    EXPECT_EQ(window.collect(workers, 3, 0)[2].event, tasks::OutcomeEvent::Start);
    EXPECT_TRUE(window.collect(workers, 3, 0)[2].started);
    EXPECT_EQ(window.collect(workers, 4, 500).size(), 3u);
}
