// The sleeping planner on a real window and a real one-shot timer, with a fake
// clock that runs in step with the real one: after each event (the window
// hidden, the list changed, scheduling switched, the clock or the zone set,
// suspend and resume) the timer is set for the right moment, and a wake that
// comes checks the tasks and sets the next.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "form.h"
#include "platform/sleep_events.h"
#include "platform/system_events.h"
#include "platform/resume_timer.h"
#include "platform/wake_timer.h"
#include "tasks/planning/held_starts.h"
#include "tasks/make_up/make_up.h"
#include "tasks/planning/planner_sleep.h"
#include "timer.h"

namespace {

// A fake clock that runs on from the moment it was set, with the real milliseconds.
class RunningClock : public fakes::FakeClock {
public:
    void setLocal(int year, int month, int day, int hour, int minute, int second) {
        set(year, month, day, hour, minute, second);
        setUtcNow(utc);
    }
    void setUtcNow(long long utcSecond) {
        startMs_ = utcSecond * 1000;
        startTick_ = GetTickCount64();
        utc = utcSecond;
    }
    long long nowMs() const { return startMs_ + static_cast<long long>(GetTickCount64() - startTick_); }
    tasks::Moment now() override {
        utc = nowMs() / 1000;
        return FakeClock::now();
    }

private:
    long long startMs_ = 0;
    ULONGLONG startTick_ = 0;
};

struct WakeRig {
    toolkit::Application application{"Wecker"};
    toolkit::Form form{application};
    toolkit::Timer wakeTimer;
    RunningClock clock;
    fakes::FakeShell shell;
    fakes::FakeTimer planerTicking, aktiviererTicking;
    fakes::FakeFiles files;
    fakes::FakeView view;
    platform::WakeTimerPort port{wakeTimer, [this] { return clock.nowMs(); }};
    tasks::RestingTimer planer{planerTicking}, aktivierer{aktiviererTicking};
    fakes::FakeTimer retryTimer;  // never ticked: the list here is always readable
    tasks::Retries retries{retryTimer};
    tasks::HeldStarts starts{shell};
    tasks::TaskScheduler scheduler{{clock, starts, planer, aktivierer, files, view},
                                   {fakes::kListPath, fakes::kBackupPath}};
    tasks::PlannerSleep sleep{scheduler, clock, port, planer, aktivierer};
    fakes::FakePathNames paths;
    tasks::MakeUp makeUp{scheduler, clock, starts, files, paths, {"C:\\Planer\\Planerstand.txt", "C:\\Planer\\"},
                         [](const tasks::LaunchOutcome&) {}, [](const std::string&) {}};
    std::unique_ptr<platform::SleepEvents> events;

    // Wired as the main window wires them.
    WakeRig() {
        form.create({L"WakeTimerTest", "Wecker", 200, 100});
        wakeTimer.create(form, {0, false, false, true, 10});
        wakeTimer.onTick = [this] { sleep.woken(); };
        scheduler.setChangeListener([this] {
            sleep.recompute();
            makeUp.watchFromNow();
        });
        sleep.setCheck([this](bool continuous) { makeUp.check(continuous); });
        events = std::make_unique<platform::SleepEvents>(form, sleep, makeUp);
    }

    // Wednesday 16.12.2026 10:00:20 at UTC+1: the list read and armed as at start-up, its re-arm done.
    void startWith(const std::vector<std::string>& lines) {
        clock.fixedOffsetMinutes = 60;
        clock.setLocal(2026, 12, 16, 10, 0, 20);
        files.files[fakes::kListPath] = lines;
        scheduler.loadDefaultAtStartup(retries);
        scheduler.armAll();
        for (int tick = 0; tick <= tasks::Planner::kRearmTicks; ++tick) scheduler.aktiviererTick();
    }

    // The wall clock at the moment the timer is set for, "-" for none.
    std::string moment() {
        if (!port.moment() || !wakeTimer.running()) return "-";
        const long long saved = clock.utc;
        clock.utc = *port.moment();
        const tasks::Moment at = clock.FakeClock::now();
        clock.utc = saved;
        return at.date + " " + at.time;
    }

    void pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        MSG message{};
        while (!done() && GetTickCount64() < end) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            Sleep(5);
        }
    }
};

struct Step {
    const char* name;
    std::function<void(WakeRig&)> event;
    const char* moment;  // the wall clock the timer is set for afterwards, "-" for none
};

TEST(WakeTimer, IsSetForTheRightMomentAfterEachEvent) {
    WakeRig rig;
    rig.startWith({"C:\\mittag.exe|12:00:00|4|", "C:\\abend.exe|18:00:00|4|", "C:\\mitternacht.exe|00:00:00|5|"});

    const auto select = [](WakeRig& rig, std::size_t index) { rig.scheduler.select(index); };
    const auto importList = [](WakeRig& rig, const std::vector<std::string>& lines) {
        rig.files.files["D:\\liste.txt"] = lines;
        rig.scheduler.beginImport();
        rig.scheduler.importFrom("D:\\liste.txt");
    };
    const auto timeChanged = [](WakeRig& rig) { SendMessageW(rig.form.hwnd(), WM_TIMECHANGE, 0, 0); };
    const Step steps[] = {
        {"shown: Planer ticks every second, no wake", [](WakeRig& rig) { ShowWindow(rig.form.hwnd(), SW_SHOW); }, "-"},
        {"minimised: the next start", [](WakeRig& rig) { ShowWindow(rig.form.hwnd(), SW_MINIMIZE); },
         "16.12.2026 12:00:00"},
        {"a task added for 11:00",
         [](WakeRig& rig) { rig.scheduler.addOrApply("C:\\elf.exe|11:00:00|4|", false); }, "16.12.2026 11:00:00"},
        {"it is changed to 10:30",
         [&](WakeRig& rig) {
             select(rig, 3);
             rig.scheduler.addOrApply("C:\\elf.exe|10:30:00|4|", true);
         },
         "16.12.2026 10:30:00"},
        {"it is deleted",
         [&](WakeRig& rig) {
             select(rig, 3);
             rig.scheduler.deleteSelected();
         },
         "16.12.2026 12:00:00"},
        {"a list imported", [&](WakeRig& rig) { importList(rig, {"C:\\import.exe|10:45:00|1234567|"}); },
         "16.12.2026 10:45:00"},
        {"the list emptied: midnight", [](WakeRig& rig) { rig.scheduler.empty(); }, "17.12.2026 00:00:00"},
        {"the first list imported again",
         [&](WakeRig& rig) {
             importList(rig, {"C:\\mittag.exe|12:00:00|4|", "C:\\abend.exe|18:00:00|4|",
                              "C:\\mitternacht.exe|00:00:00|5|"});
         },
         "16.12.2026 12:00:00"},
        {"scheduling switched off", [](WakeRig& rig) { rig.scheduler.setActive(false); }, "-"},
        {"and on", [](WakeRig& rig) { rig.scheduler.setActive(true); }, "16.12.2026 12:00:00"},
        {"the clock set to 13:00",
         [&](WakeRig& rig) {
             rig.clock.setLocal(2026, 12, 16, 13, 0, 0);
             timeChanged(rig);
         },
         "16.12.2026 18:00:00"},
        {"a zone two hours further east, 15:00 there: still 18:00 on the new clock",
         [&](WakeRig& rig) {
             rig.clock.fixedOffsetMinutes = 180;
             timeChanged(rig);
         },
         "16.12.2026 18:00:00"},
        {"suspended past 18:00: midnight",
         [](WakeRig& rig) {
             SendMessageW(rig.form.hwnd(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
             rig.clock.setUtcNow(rig.clock.utc + 4 * 3600);
             SendMessageW(rig.form.hwnd(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
         },
         "17.12.2026 00:00:00"},
        {"a task added for the current minute: at once",
         [](WakeRig& rig) {
             rig.clock.setLocal(2026, 12, 16, 19, 30, 10);
             SendMessageW(rig.form.hwnd(), WM_TIMECHANGE, 0, 0);
             rig.scheduler.addOrApply("C:\\jetzt.exe|19:30:00|4|", false);
         },
         "16.12.2026 19:30:10"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.event(rig);
        EXPECT_EQ(rig.moment(), step.moment);
        if (rig.port.moment()) {
            // The system is asked for the delay to the moment, a little past it.
            const long long toMoment = *rig.port.moment() * 1000 - rig.clock.nowMs();
            EXPECT_GE(static_cast<long long>(rig.port.delayMs()), toMoment);
            EXPECT_LE(static_cast<long long>(rig.port.delayMs()), std::max(0LL, toMoment) + 100);
        }
    }
    // Asleep all along: Planer and Aktivierer rest.
    EXPECT_FALSE(rig.planerTicking.running());
    EXPECT_FALSE(rig.aktiviererTicking.running());

    // The wake for the task added this minute comes by itself, starts it, and sets the re-arm.
    rig.pumpUntil([&] { return rig.shell.launches.size() == 1; }, 3000);
    ASSERT_EQ(rig.shell.launches.size(), 1u);
    EXPECT_EQ(rig.shell.launches[0].file, "C:\\jetzt.exe");
    EXPECT_EQ(rig.moment(), "16.12.2026 19:31:12");

    // Midnight, a second away: the wake comes, the Thursday task starts.
    rig.clock.setLocal(2026, 12, 16, 23, 59, 59);
    timeChanged(rig);
    EXPECT_EQ(rig.moment(), "17.12.2026 00:00:00");
    rig.pumpUntil([&] { return rig.shell.launches.size() == 2; }, 4000);
    ASSERT_EQ(rig.shell.launches.size(), 2u);
    EXPECT_EQ(rig.shell.launches[1].file, "C:\\mitternacht.exe");
    EXPECT_EQ(rig.shell.launches[1].when, "17.12.2026 00:00:00");

    // Shown again: the timer rests, Planer and Aktivierer tick.
    ShowWindow(rig.form.hwnd(), SW_RESTORE);
    EXPECT_EQ(rig.moment(), "-");
    EXPECT_TRUE(rig.planerTicking.running());
    EXPECT_TRUE(rig.aktiviererTicking.running());
}

// The zone change above sets the same wall-clock moment; on the time line it is two hours earlier.
TEST(WakeTimer, AZoneChangeMovesTheMomentOnTheTimeLine) {
    WakeRig rig;
    rig.clock.fixedOffsetMinutes = 60;
    rig.clock.setLocal(2026, 12, 16, 13, 0, 0);
    rig.files.files[fakes::kListPath] = {"C:\\abend.exe|18:00:00|4|"};
    rig.scheduler.loadDefaultAtStartup(rig.retries);
    for (int tick = 0; tick <= tasks::Planner::kRearmTicks; ++tick) rig.scheduler.aktiviererTick();
    ShowWindow(rig.form.hwnd(), SW_SHOW);
    ShowWindow(rig.form.hwnd(), SW_MINIMIZE);
    ASSERT_TRUE(rig.port.moment());
    const long long before = *rig.port.moment();
    rig.clock.fixedOffsetMinutes = 180;
    SendMessageW(rig.form.hwnd(), WM_TIMECHANGE, 0, 0);
    ASSERT_TRUE(rig.port.moment());
    EXPECT_EQ(before - *rig.port.moment(), 2 * 3600);
}

// Every message about the clock and sleep stands for one event, the same for
// every part of the window that watches them; other messages for none.
TEST(SystemEvents, EachClockAndSleepMessageIsOneEvent) {
    using platform::SystemEvent;
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        std::vector<SystemEvent> events;
    };
    const Case cases[] = {
        {"time set", WM_TIMECHANGE, 0, {SystemEvent::TimeSet}},
        {"regional settings", WM_SETTINGCHANGE, 0, {SystemEvent::ZoneOrFormats}},
        {"suspend", WM_POWERBROADCAST, PBT_APMSUSPEND, {SystemEvent::Suspending}},
        {"every resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, {SystemEvent::Resumed}},
        {"a resume with a user there", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, {SystemEvent::Resumed}},
        {"a resume after a forced sleep", WM_POWERBROADCAST, PBT_APMRESUMECRITICAL, {SystemEvent::Resumed}},
        {"battery news", WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, {}},
        {"a power setting", WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, {}},
        {"another message", WM_ACTIVATEAPP, TRUE, {}},
    };
    toolkit::Application application{"Ereignisse"};
    toolkit::Form form{application};
    form.create({L"SystemEventsTest", "Ereignisse", 200, 100});
    std::vector<SystemEvent> seen;
    platform::watchSystemEvents(form, [&](SystemEvent event) { seen.push_back(event); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        SendMessageW(form.hwnd(), c.message, c.wParam, 0);
        EXPECT_EQ(seen, c.events);
    }
}

// The sleeping planner and the make-up after each way Windows tells of the clock and
// sleep: the computer sleeps through a task at 11:00 and wakes at 12:00:30, in the
// minute of a task at 12:00. Said once or twice, by any of the messages, a resume
// starts each of them once; a clock set forward starts what is due now and makes up
// nothing it passed over.
TEST(WakeTimer, EachClockAndSleepMessageStartsWhatItShouldOnce) {
    struct Message {
        UINT message;
        WPARAM wParam;
    };
    const Message suspend{WM_POWERBROADCAST, PBT_APMSUSPEND}, automatic{WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
        userThere{WM_POWERBROADCAST, PBT_APMRESUMESUSPEND}, critical{WM_POWERBROADCAST, PBT_APMRESUMECRITICAL},
        timeSet{WM_TIMECHANGE, 0}, formats{WM_SETTINGCHANGE, 0}, battery{WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE};
    struct Case {
        const char* name;
        std::vector<Message> before;  // at 10:00:20
        bool slept;                   // the clock moves on to 12:00:30 before `after`
        std::vector<Message> after;   // two seconds apart
        std::vector<std::string> started;
        const char* moment;  // the wake set afterwards
    };
    const std::vector<std::string> both = {"C:\\elf.exe", "C:\\mittag.exe"};
    const Case cases[] = {
        {"suspend, every resume", {suspend}, true, {automatic}, both, "16.12.2026 18:00:00"},
        {"suspend, every resume, a user there", {suspend}, true, {automatic, userThere}, both, "16.12.2026 18:00:00"},
        {"suspend, only the resume with a user there", {suspend}, true, {userThere}, both, "16.12.2026 18:00:00"},
        {"a forced sleep without warning", {}, true, {critical, automatic}, both, "16.12.2026 18:00:00"},
        // Started by the planner, not made up: the wake for the re-arm a minute on.
        {"the clock set forward", {}, true, {timeSet}, {"C:\\mittag.exe"}, "16.12.2026 12:01:32"},
        {"regional settings changed", {}, false, {formats}, {}, "16.12.2026 11:00:00"},
        // No resume: the sleep is not noticed before the resume message comes.
        {"battery news after a sleep", {suspend}, true, {battery}, {}, "16.12.2026 11:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WakeRig rig;
        rig.startWith({"C:\\elf.exe|11:00:00|4|", "C:\\mittag.exe|12:00:00|4|", "C:\\abend.exe|18:00:00|4|"});
        rig.makeUp.setEnabled(true);
        rig.makeUp.startUp();
        ShowWindow(rig.form.hwnd(), SW_SHOW);
        ShowWindow(rig.form.hwnd(), SW_MINIMIZE);
        ASSERT_EQ(rig.moment(), "16.12.2026 11:00:00");

        for (const Message& m : c.before) SendMessageW(rig.form.hwnd(), m.message, m.wParam, 0);
        if (c.slept) rig.clock.setLocal(2026, 12, 16, 12, 0, 30);
        for (const Message& m : c.after) {
            SendMessageW(rig.form.hwnd(), m.message, m.wParam, 0);
            rig.clock.setUtcNow(rig.clock.utc + 2);
        }
        std::vector<std::string> started;
        for (const fakes::Launch& launch : rig.shell.launches) started.push_back(launch.file);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(rig.moment(), c.moment);
    }
}

}  // namespace

// The waitable timer that may resume the computer: set and cancelled without an
// error; what this system says about resuming is printed (under Wine no sleep
// happens, so the wake itself cannot be shown here).
TEST(ResumeTimer, IsSetForAnAbsoluteMomentAndCancelled) {
    platform::WaitableResumeTimer timer;
    const long long inAnHour = platform::systemUtcMilliseconds() / 1000 + 3600;
    EXPECT_EQ(timer.setAt(inAnHour, false), tasks::WakeSupport::Yes);
    const tasks::WakeSupport resume = timer.setAt(inAnHour, true);
    std::printf("[ figure ] resume timer on this system: %s\n",
                resume == tasks::WakeSupport::Yes            ? "the system will wake"
                : resume == tasks::WakeSupport::NotSupported ? "not supported"
                                                             : "wake timers off in the power plan");
    timer.cancel();
    std::printf("[ figure ] wake timers off in the power plan: %s\n", platform::wakeTimersOffInPowerPlan() ? "yes" : "no");
}
