// Measured figures, printed and never asserted: start-up time against a minimal
// Win32 program, a long task list (start-up, adding, memory), the way into the
// notification area and back, launch latency at the minute boundary and its steps,
// size and imports.
// Usage: e2e_figures [minutes of launches, default 3; 0 leaves the launches out] [launches]
//        ("launches": only the launch figures)
//        e2e_figures tray   (the notification area only)
//        e2e_figures starts [count, default 1000]   (only many starts due in one minute)
// The notification-area figures belong on a Wine desktop window
// (wine explorer /desktop=Figures,1024x768 e2e_figures.exe tray): on a bare X
// display Wine waits seconds for a window manager each time a window is shown again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include "build_files.h"
#include "editor_steps.h"
#include "launch_split.h"
#include "locale_moment.h"
#include "mass_launch.h"
#include "notification_area.h"
#include "pe_imports.h"
#include "probe_log.h"
#include "program_folder.h"
#include "scheduler_app.h"
#include "series.h"
#include "wait_until.h"
#include "wide_text.h"
#include "list_lines.h"

namespace e2e {
namespace {

// CreateProcess to a visible main window.
double startupMs(const std::wstring& exe, const std::wstring& workDirectory, const wchar_t* windowClass,
                 const wchar_t* caption) {
    SchedulerApp app(exe, workDirectory, windowClass, caption);
    if (!app.waitVisibleMainWindow(30000)) return -1;
    return millisecondsBetween(app.startedUtc(), utcNow());
}

void startupFigures() {
    std::vector<double> scheduler, minimal, styled;
    for (int run = 0; run < 5; ++run) {
        ProgramFolder folder;  // a fresh copy without files, as in the tests
        scheduler.push_back(startupMs(folder.scheduler(), folder.outside(), ORVELTA_MAIN_CLASS, ORVELTA_MAIN_CAPTION));
        minimal.push_back(startupMs(minimalWindowExe(), folder.outside(), L"MinimalWindow", L"Minimal window"));
        styled.push_back(startupMs(minimalStyledWindowExe(), folder.outside(), L"MinimalWindow", L"Minimal window"));
    }
    std::printf("== Start-up: CreateProcess to visible main window, 5 runs each, alternating\n");
    printSeries("scheduler.exe            ", scheduler);
    printSeries("minimal_window.exe       ", minimal);
    printSeries("minimal_window_styled.exe", styled);
    const auto ratio = [&](const std::vector<double>& reference) {
        return median(reference) > 0 ? median(scheduler) / median(reference) : 0;
    };
    std::printf("  ratio scheduler/minimal %.2f (goal <= 1.5)\n", ratio(minimal));
    std::printf("  ratio scheduler/minimal with visual styles %.2f\n", ratio(styled));
}

// Tasks for each of the next `minutes` minutes, three per minute; latency is the
// probe's start against the start of its task's minute.
void launchFigures(int minutes) {
    constexpr int tasksPerMinute = 3;
    ProgramFolder folder;
    const LocalMoment now = momentAt(utcNow());
    std::vector<std::wstring> lines;
    std::map<std::wstring, ULONGLONG> minuteOfTask;
    for (int minute = 1; minute <= minutes; ++minute) {
        const LocalMoment due = momentAt(now.minuteStartUtc + minute * 60 * fileTimeSecond);
        for (int task = 1; task <= tasksPerMinute; ++task) {
            std::wstring name = L"m" + std::to_wstring(minute) + L"t" + std::to_wstring(task);
            lines.push_back(weekdayTask(folder.probe(), due, name));
            minuteOfTask[name] = due.minuteStartUtc;
        }
    }
    folder.writeList(lines);
    SchedulerApp app(folder.scheduler(), folder.outside());
    if (!app.waitVisibleMainWindow()) {
        std::printf("== Launch latency: the scheduler showed no window\n");
        return;
    }
    std::printf("== Launch latency: %d minutes x %d tasks, waiting %d s ...\n", minutes, tasksPerMinute,
                int((now.minuteStartUtc + (minutes + 1) * 60 * fileTimeSecond - utcNow()) / fileTimeSecond) + 3);
    std::fflush(stdout);
    const ULONGLONG end = now.minuteStartUtc + (minutes + 1) * 60 * fileTimeSecond + 3 * fileTimeSecond;
    while (utcNow() < end) Sleep(500);

    std::map<ULONGLONG, std::vector<double>> latenciesByMinute;
    std::vector<double> latencies;
    for (const auto& record : readProbeLog(folder.probeLog())) {
        if (record.arguments.size() != 1 || !minuteOfTask.count(record.arguments[0])) continue;
        const ULONGLONG minuteStart = minuteOfTask[record.arguments[0]];
        latencies.push_back(millisecondsBetween(minuteStart, record.startedUtc));
        latenciesByMinute[minuteStart].push_back(latencies.back());
    }
    std::printf("  %zu of %zu tasks launched\n", latencies.size(), lines.size());
    for (const auto& minute : latenciesByMinute) printSeries("one minute (one tick)", minute.second);
    printSeries("all launches", latencies);
    std::printf("  (goal < 100 ms; the planner ticks just after each whole second, and the\n"
                "   program start itself costs what the next figure shows)\n");
}

// What a launch costs under this system without the scheduler: CreateProcess of
// the probe to the probe's own start.
void directLaunchFigures() {
    ProgramFolder folder;
    std::vector<double> latencies;
    for (int run = 0; run < 5; ++run) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + folder.probe() + L"\" direct";
        const ULONGLONG started = utcNow();
        if (!CreateProcessW(folder.probe().c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            folder.probeFolder().c_str(), &startup, &process))
            continue;
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        auto records = readProbeLog(folder.probeLog());
        if (!records.empty()) latencies.push_back(millisecondsBetween(started, records.back().startedUtc));
    }
    std::printf("== A program start without the scheduler\n");
    printSeries("CreateProcess to probe start", latencies);
}

// Working set and private bytes of a running program, in MiB.
void printMemory(const char* when, HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
        std::printf("  memory %s: not available (error %lu)\n", when, GetLastError());
        return;
    }
    constexpr double mib = 1024.0 * 1024.0;
    std::printf("  memory %s: working set %.1f MiB (peak %.1f MiB), private %.1f MiB\n", when,
                counters.WorkingSetSize / mib, counters.PeakWorkingSetSize / mib, counters.PrivateUsage / mib);
}

// `count` dated tasks long past: none fires, each is shown.
std::vector<std::wstring> pastTasks(int count) {
    const std::wstring pastDate = shortDateText(dateOnly(1, 1, 2000));
    std::vector<std::wstring> lines;
    for (int task = 0; task < count; ++task)
        lines.push_back(L"C:\\Werkzeuge\\Aufgabe" + std::to_wstring(task) + L".exe|22:15:00|D" + pastDate + L"|/q");
    return lines;
}

// What Wine's own libraries take in a program that only shows a window.
void baselineMemory() {
    ProgramFolder folder;
    SchedulerApp app(minimalWindowExe(), folder.outside(), L"MinimalWindow", L"Minimal window");
    if (!app.waitVisibleMainWindow(30000)) return;
    std::printf("== minimal_window.exe for comparison\n");
    printMemory("with its window shown", app.processHandle());
}

// The scheduler on a list of `taskCount` dated tasks long past (none fires): CreateProcess
// to the visible window, then "Hinzufügen" with a complete editor until Ausgabe shows the
// new line, and the program's memory.
void longListFigures(int taskCount, int adds) {
    std::vector<double> startup, adding;
    for (int run = 0; run < 3; ++run) {
        ProgramFolder folder;
        if (taskCount > 0) folder.writeList(pastTasks(taskCount));
        SchedulerApp app(folder.scheduler(), folder.outside());
        if (!app.waitVisibleMainWindow(60000)) {
            std::printf("== %d tasks: the scheduler showed no window\n", taskCount);
            return;
        }
        startup.push_back(millisecondsBetween(app.startedUtc(), utcNow()));
        if (run > 0) continue;

        std::printf("== %d tasks in Aufgabenliste.txt\n", taskCount);
        const LRESULT shown = listCount(app.control(control_ids::Ausgabe));
        std::printf("  Ausgabe shows %ld lines after start-up\n", long(shown));
        printMemory("after start-up", app.processHandle());
        for (int add = 0; add < adds; ++add) {
            if (!browseFor(app, folder.probe()) ||
                !setPicker(app, control_ids::PickTime, todayAt(3, 33))) {
                std::printf("  the editor could not be filled\n");
                break;
            }
            app.click(control_ids::so);
            const LRESULT expected = shown + add + 1;
            LARGE_INTEGER frequency, begin, end;
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&begin);
            app.clickAndLeave(control_ids::Add);
            // Answered once the handler is done: the list box is refilled inside it.
            while (listCount(app.control(control_ids::Ausgabe)) != expected &&
                   app.running())
                Sleep(1);
            QueryPerformanceCounter(&end);
            adding.push_back(1000.0 * double(end.QuadPart - begin.QuadPart) / double(frequency.QuadPart));
        }
        printMemory("after the adds", app.processHandle());
    }
    printSeries("CreateProcess to visible main window, 3 runs", startup);
    if (!adding.empty()) printSeries("click on Hinzufuegen to the list shown with the new line", adding);
    std::printf("  (goals: start-up and adding under 300 ms, working set under 30 MB)\n");
}

// The threads of a running program; -1 when they cannot be counted.
int threadCount(DWORD processId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == processId) ++count;
    CloseHandle(snapshot);
    return count;
}

// The phases of a start-up with `taskCount` tasks, as the scheduler measures them itself,
// beside the time a program that only fills a list box with as many lines needs to show.
void startupPhaseFigures(int taskCount) {
    std::printf("== Start-up with %d tasks, by phase (ms; scheduler's own clock)\n", taskCount);
    std::vector<double> reference, styled;
    for (int run = 0; run < 2; ++run) {
        ProgramFolder folder;
        SetEnvironmentVariableW(L"ORVELTA_LIST_LINES", std::to_wstring(taskCount).c_str());
        reference.push_back(startupMs(minimalWindowExe(), folder.outside(), L"MinimalWindow", L"Minimal window"));
        styled.push_back(startupMs(minimalStyledWindowExe(), folder.outside(), L"MinimalWindow", L"Minimal window"));
        SetEnvironmentVariableW(L"ORVELTA_LIST_LINES", nullptr);
    }
    for (int run = 0; run < 2; ++run) {
        ProgramFolder folder;
        folder.writeList(pastTasks(taskCount));
        const std::wstring phasesFile = folder.outside() + L"\\phases.txt";
        SetEnvironmentVariableW(L"ORVELTA_STARTUP_PHASES", phasesFile.c_str());
        SchedulerApp app(folder.scheduler(), folder.outside());
        SetEnvironmentVariableW(L"ORVELTA_STARTUP_PHASES", nullptr);
        const bool shown = app.waitVisibleMainWindow(600000) != nullptr;
        const double visibleMs = millisecondsBetween(app.startedUtc(), utcNow());
        waitUntil([&] { return readFileBytes(phasesFile).has_value(); }, 600000, 20);
        const double doneMs = millisecondsBetween(app.startedUtc(), utcNow());
        std::printf("  run %d: window visible after %.0f ms%s, status line after %.0f ms\n", run + 1, visibleMs,
                    shown ? "" : " (not shown)", doneMs);
        std::printf("%s", readFileBytes(phasesFile).value_or("  (no phases written)\n").c_str());
    }
    printSeries("list box alone (minimal_window.exe, same lines), CreateProcess to visible", reference);
    printSeries("the same with visual styles (minimal_window_styled.exe)", styled);
}

// `count` tasks of the probe due in the same minute, the next one: from the
// start of that minute to the last probe start, the history's lines with every
// probe's end, and the program's threads before, during and after.
void manyStartsFigures(int count) {
    ProgramFolder folder;
    const LocalMoment due = momentAt(calmMoment(20).minuteStartUtc + 60 * fileTimeSecond);
    folder.writeList(massTasks(folder, due, count));
    SchedulerApp app(folder.scheduler(), folder.outside());
    if (!app.waitVisibleMainWindow(60000)) {
        std::printf("== %d starts in one minute: the scheduler showed no window\n", count);
        return;
    }
    std::printf("== %d starts due in one minute, the probe as the task, waiting for the minute ...\n", count);
    std::fflush(stdout);
    const int threadsBefore = threadCount(app.processId());
    int threadsMost = threadsBefore;
    const auto allDone = [&] {
        threadsMost = std::max(threadsMost, threadCount(app.processId()));
        const MassLaunch so = massLaunchSoFar(folder, count);
        return so.probeStarts == std::size_t(count) && so.startedInHistory == std::size_t(count) &&
               so.endedInHistory == std::size_t(count);
    };
    const DWORD untilDue = DWORD((due.minuteStartUtc - std::min(due.minuteStartUtc, utcNow())) / 10000);
    waitUntil(allDone, untilDue + 15 * 60 * 1000, 200);
    const MassLaunch result = massLaunchSoFar(folder, count);
    Sleep(5000);  // the workers and the pool's waiting threads end when nothing is left
    std::printf("  %zu of %d tasks started (probe records), %zu as \"gestartet\", %zu as \"beendet | Code 0\" "
                "in Protokoll.txt\n",
                result.probeStarts, count, result.startedInHistory, result.endedInHistory);
    std::printf("  threads of scheduler.exe: %d before the minute, at most %d during the starts, %d 5 s after\n",
                threadsBefore, threadsMost, threadCount(app.processId()));
    std::printf("  other history lines %zu, probe records beyond one per task %zu\n", result.otherLines,
                result.extraStarts);
    if (result.probeStarts > 0)
        std::printf("  minute start -> last probe start: %.1f s (%.1f starts per second)\n",
                    millisecondsBetween(due.minuteStartUtc, result.lastStartUtc) / 1000.0,
                    result.probeStarts * 1000.0 / millisecondsBetween(due.minuteStartUtc, result.lastStartUtc));
    printMemory("after the starts", app.processHandle());
}

// Waits until `done` holds; the milliseconds from `begin`, or -1 after 10 s.
template <class Condition>
double millisecondsUntil(const LARGE_INTEGER& begin, Condition done) {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    for (;;) {
        QueryPerformanceCounter(&now);
        const double elapsed = 1000.0 * double(now.QuadPart - begin.QuadPart) / double(frequency.QuadPart);
        if (done()) return elapsed;
        if (elapsed > 10000) return -1;
        Sleep(1);
    }
}

// Minimise (as by the title bar's button) until the shell has the icon, and the icon's
// left click until the window is shown again, restored; ten rounds on one scheduler.
void notificationAreaFigures() {
    ProgramFolder folder;
    SchedulerApp app(folder.scheduler(), folder.outside());
    if (!app.waitVisibleMainWindow()) {
        std::printf("== Notification area: the scheduler showed no window\n");
        return;
    }
    const HWND main = app.mainWindow();
    std::vector<double> toIcon, toWindow;
    for (int round = 0; round < 10; ++round) {
        LARGE_INTEGER begin;
        QueryPerformanceCounter(&begin);
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        toIcon.push_back(millisecondsUntil(begin, [&] { return trayIconPresent(main); }));
        Sleep(300);
        QueryPerformanceCounter(&begin);
        sendTrayMouse(main, WM_LBUTTONDOWN);
        toWindow.push_back(millisecondsUntil(begin, [&] { return IsWindowVisible(main) && !IsIconic(main); }));
        Sleep(300);
    }
    std::printf("== Notification area, 10 rounds\n");
    printSeries("minimise to icon present            ", toIcon);
    printSeries("left click on icon to window visible", toWindow);
}

void sizeFigures() {
    const std::wstring exe = schedulerExe();
    const std::string image = readFileBytes(exe).value_or(std::string());
    std::printf("== %s: %zu bytes (%.0f KiB)\n  imports:", toUtf8(exe).c_str(), image.size(), image.size() / 1024.0);
    for (const auto& dll : importedDlls(image)) std::printf(" %s", dll.c_str());
    std::printf("\n");
}

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::max(0, std::atoi(argv[1])) : 3;
    if (argc > 1 && std::string(argv[1]) == "starts") {
        e2e::manyStartsFigures(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000);
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "phases") {
        e2e::startupPhaseFigures(argc > 2 ? std::max(1, std::atoi(argv[2])) : 300000);
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "tray") {
        e2e::notificationAreaFigures();
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "launches") {
        e2e::directLaunchFigures();
        if (minutes > 0) e2e::launchFigures(minutes);
        e2e::launchSplitFigures(12);
        return 0;
    }
    e2e::sizeFigures();
    e2e::startupFigures();
    e2e::directLaunchFigures();
    e2e::baselineMemory();
    e2e::longListFigures(0, 0);
    e2e::longListFigures(10000, 3);
    e2e::notificationAreaFigures();
    if (minutes > 0) e2e::launchFigures(minutes);
    e2e::launchSplitFigures(12);
    return 0;
}
