// Cost of the rebuild, of one planner tick and of the next-start forecast, for a
// usual list (256 tasks) and a huge one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/planning/start_forecast.h"
#include "tasks/history/start_status.h"

namespace {

std::vector<std::string> sampleList(int count) {
    std::vector<std::string> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 3)
            lines.push_back("C:\\Programme\\Werkzeuge\\Sicherung" + std::to_string(i) +
                            ".exe|08:00:00|D24.12.2008|");
        else
            lines.push_back("C:\\Programme\\Büro\\Aufgabe" + std::to_string(i) + ".exe|22:15:00|2461|/q /x");
    }
    return lines;
}

void BM_Rebuild(benchmark::State& state) {
    fakes::Rig rig;
    rig.view.keepShown = false;
    rig.startWith(sampleList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        rig.scheduler.rebuild();
        benchmark::DoNotOptimize(rig.scheduler.listLines().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Rebuild)->Arg(256)->Arg(100000)->Unit(benchmark::kMicrosecond);

// None due: the clock stands at a minute no task has.
void BM_PlannerTick(benchmark::State& state) {
    fakes::Rig rig;
    rig.startWith(sampleList(static_cast<int>(state.range(0))));
    rig.clock.set(2026, 12, 14, 10, 0, 0);  // a Monday
    for (auto _ : state) rig.scheduler.planerTick();
    if (!rig.shell.launches.empty()) state.SkipWithError("a task fired");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlannerTick)->Arg(256)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The next start of all tasks of `lines` on 16.12.2026 (a Wednesday) at `hour`, as
// the status line and the wake-up ask for it; the zone is read from the clock anew each time.
void measureNextStartOfAll(benchmark::State& state, const std::vector<std::string>& lines, int hour) {
    fakes::Rig rig;
    rig.clock.germanZone = true;
    rig.startWith(lines);
    rig.clock.set(2026, 12, 16, hour, 0, 0);
    for (auto _ : state) {
        tasks::StartForecast forecast(rig.scheduler, rig.clock, rig.clock.utc);
        benchmark::DoNotOptimize(forecast.nextOfAll());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// At 10:00 the weekday tasks are five days away.
void BM_NextStartOfAll(benchmark::State& state) {
    measureNextStartOfAll(state, sampleList(static_cast<int>(state.range(0))), 10);
}
BENCHMARK(BM_NextStartOfAll)->Arg(256)->Arg(100000)->Unit(benchmark::kMillisecond);

// One update of the status line and the tip: the next task of all, the selected
// task's next start and its last result among one per task.
void BM_StatusLine(benchmark::State& state) {
    fakes::Rig rig;
    rig.clock.germanZone = true;
    const std::vector<std::string> lines = sampleList(static_cast<int>(state.range(0)));
    rig.startWith(lines);
    rig.clock.set(2026, 12, 16, 10, 0, 0);
    rig.scheduler.select(lines.size() / 2);
    tasks::LastResults results;
    for (std::size_t slot = 1; slot <= lines.size(); ++slot) {
        tasks::LaunchOutcome outcome;
        outcome.requested = rig.clock.now();
        outcome.file = rig.scheduler.table()[slot].path;
        outcome.parameters = rig.scheduler.table()[slot].parameters;
        outcome.started = true;
        results.record(outcome);
    }
    for (auto _ : state) benchmark::DoNotOptimize(tasks::describeStarts(rig.scheduler, results, rig.clock, rig.clock.utc));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StatusLine)->Arg(256)->Arg(100000)->Unit(benchmark::kMillisecond);

// Rule tasks of every kind, each with its own path: every 15 minutes in working
// hours, every other week, the last Friday, the 1st, hourly, daily at two times.
std::vector<std::string> ruleList(int count) {
    static const char* const kRules[] = {
        "FREQ=MINUTELY;INTERVAL=15;BYHOUR=8,9,10,11,12,13,14,15,16,17;BYDAY=MO,TU,WE,TH,FR;DTSTART=20261201",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;DTSTART=20261130",
        "FREQ=MONTHLY;BYDAY=-1FR;DTSTART=20260101",
        "FREQ=MONTHLY;BYMONTHDAY=1;DTSTART=20260101",
        "FREQ=HOURLY;INTERVAL=3;BYMINUTE=5;DTSTART=20261210",
        "FREQ=DAILY;BYHOUR=6,18;UNTIL=20271231T235959;DTSTART=20260601",
        "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=-1;DTSTART=20261031",
    };
    std::vector<std::string> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.push_back("C:\\Programme\\Regeln\\Aufgabe" + std::to_string(i) + ".exe|08:00:00|DRRULE:" +
                        kRules[i % 7] + "|/q");
    return lines;
}

// Every rule task's next start; in the evening the working-hours rule waits for the morning.
void BM_RuleNextStartOfAll(benchmark::State& state) {
    measureNextStartOfAll(state, ruleList(static_cast<int>(state.range(0))), 18);
}
BENCHMARK(BM_RuleNextStartOfAll)->Arg(256)->Arg(100000)->Unit(benchmark::kMillisecond);

// As above, with one line in sixteen a rule no day satisfies: an end before its
// first day, the first Monday on the 15th, every seventh day on another weekday.
void BM_NeverRuleNextStartOfAll(benchmark::State& state) {
    static const char* const kNever[] = {
        "FREQ=DAILY;UNTIL=20251231T120000;DTSTART=20260101",
        "FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=15;DTSTART=20260101",
        "FREQ=DAILY;INTERVAL=7;BYDAY=TU;DTSTART=20261216",
    };
    std::vector<std::string> lines = ruleList(static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < lines.size(); i += 16)
        lines[i] = "C:\\Programme\\Regeln\\Nie" + std::to_string(i) + ".exe|08:00:00|DRRULE:" + kNever[i / 16 % 3] + "|";
    measureNextStartOfAll(state, lines, 18);
}
BENCHMARK(BM_NeverRuleNextStartOfAll)->Arg(256)->Unit(benchmark::kMillisecond);

// One planner tick at a minute where tasks are due: rules and weekday tasks half and
// half, and the rules every 15 minutes (a seventh of them) due. The first tick
// starts them; the ticks measured are the later ones of that minute, which find
// them due and already started, as 59 of the minute's 60 ticks do.
void BM_RuleDueMinuteCheck(benchmark::State& state) {
    fakes::Rig rig;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> lines = ruleList(count / 2);
    for (const std::string& line : sampleList(count - count / 2)) lines.push_back(line);
    rig.startWith(lines);
    rig.clock.set(2026, 12, 16, 10, 15, 0);  // a Wednesday
    rig.scheduler.planerTick();
    const std::size_t started = rig.shell.launches.size();
    if (started == 0) state.SkipWithError("nothing was due");
    rig.clock.utc += 1;
    for (auto _ : state) rig.scheduler.planerTick();
    if (rig.shell.launches.size() != started) state.SkipWithError("a task started twice");
    state.counters["due"] = static_cast<double>(started);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RuleDueMinuteCheck)->Arg(256)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
