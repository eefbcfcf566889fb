#pragma once
// A scheduler whose planner sleeps while the window is hidden, wired to fakes:
// a wake timer that only remembers its moment, and the option that makes up
// missed tasks with its record in the fake files. Whole days run second by second.
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/planning/held_starts.h"
#include "tasks/make_up/make_up.h"
#include "tasks/planning/planner_sleep.h"

namespace fakes {

class FakeWake : public tasks::WakeTimer {
public:
    std::optional<long long> at;
    void wakeAt(long long utcSecond) override { at = utcSecond; }
    void cancel() override { at.reset(); }
};

inline const std::string kProgramFolder = "C:\\Planer\\";
inline const std::string kRecordPath = "C:\\Planer\\Planerstand.txt";
inline const std::string kHistoryPath = "C:\\Planer\\Protokoll.txt";

struct SleepRig {
    FakeClock clock;
    FakeShell shell;
    // The shell's answer comes back at once, as the window takes it: into the
    // history, then to the make-up.
    struct AnsweringShell : tasks::Shell {
        SleepRig& rig;
        explicit AnsweringShell(SleepRig& r) : rig(r) {}
        void open(const tasks::StartRequest& start) override {
            rig.shell.open(start);
            const tasks::LaunchOutcome outcome{start.requested, start.file, start.parameters, true, "", start.kind};
            rig.history.record(outcome);
            rig.makeUp.recorded(outcome);
        }
    } answering{*this};
    FakeTimer planerTicking, aktiviererTicking;
    FakeFiles files;
    FakeView view;
    FakeWake wake;
    tasks::RestingTimer planer{planerTicking}, aktivierer{aktiviererTicking};
    FakeTimer retryTimer;  // never ticked: the lists here are always readable
    tasks::Retries retries{retryTimer};
    tasks::HeldStarts starts{answering};
    tasks::TaskScheduler scheduler{{clock, starts, planer, aktivierer, files, view}, {kListPath, kBackupPath}};
    tasks::PlannerSleep sleep{scheduler, clock, wake, planer, aktivierer};
    std::vector<tasks::LaunchOutcome> missed;  // misses written to the history, not started
    std::vector<std::string> reports;
    FakePathNames paths;
    FilesHistory historyFile{files, kHistoryPath};
    tasks::LaunchHistory history{historyFile, [](const std::string&) {}};
    tasks::MakeUp makeUp{scheduler,
                         clock,
                         starts,
                         files,
                         paths,
                         {kRecordPath, kProgramFolder, {kHistoryPath}},
                         [this](const tasks::LaunchOutcome& outcome) { missed.push_back(outcome); },
                         [this](const std::string& text) { reports.push_back(text); }};
    std::vector<std::string> wakes;  // local time of each wake, "dd.MM.yyyy HH:mm:ss"

    // Wired as the main window wires them: every change is worked out again,
    // and every check goes through the make-up's record.
    SleepRig() {
        view.planer = &planerTicking;
        scheduler.setChangeListener([this] {
            sleep.recompute();
            makeUp.watchFromNow();
        });
        sleep.setCheck([this](bool continuous) { makeUp.check(continuous); });
    }

    // Start-up as the main window does it: load, options, arm, make up.
    void startWith(const std::vector<std::string>& lines, bool makeUpOption = false, bool active = true) {
        files.files[kListPath] = lines;
        scheduler.loadDefaultAtStartup(retries);
        makeUp.setEnabled(makeUpOption);
        if (!active) scheduler.setActive(false);
        scheduler.armAll();
        makeUp.startUp();
    }

    // Started minimised at a local moment, one hour ahead of UTC all year.
    void startAsleep(const tasks::LocalTime& at, const std::vector<std::string>& lines, bool makeUpOption = false) {
        clock.fixedOffsetMinutes = 60;
        clock.set(at.year, at.month, at.day, at.hour, at.minute, at.second);
        startWith(lines, makeUpOption);
        sleep.sleep();
    }

    // One second: the timers that tick do, a wake that is due comes, then the clock moves on.
    void second() {
        if (planerTicking.running()) sleep.planerTick();
        if (aktiviererTicking.running()) scheduler.aktiviererTick();
        if (wake.at && clock.utc >= *wake.at) {
            wake.at.reset();
            wakes.push_back(clock.now().date + " " + clock.now().time);
            sleep.woken();
        }
        ++clock.utc;
    }
    void run(long long seconds) {
        for (long long i = 0; i < seconds; ++i) second();
    }
    // The computer sleeps: no timer runs while the clock moves on.
    void suspend(long long seconds) {
        makeUp.suspending();
        clock.utc += seconds;
        makeUp.resumed();
        sleep.resumed();
    }

    std::vector<std::string> launchTimes() const {
        std::vector<std::string> times;
        for (const Launch& l : shell.launches)
            times.push_back(l.when + " " + l.file + (l.kind == tasks::StartKind::MadeUp ? " nachgeholt" : ""));
        return times;
    }
};

}  // namespace fakes
