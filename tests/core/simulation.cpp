#include "simulation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "rule_date_text.h"
#include "sleep_rig.h"
#include "tasks/planning/start_forecast.h"
#include "tasks/history/start_results.h"
#include "tasks/rules/recurrence_rule.h"

namespace simulation {
namespace {

using tasks::floorDiv;

constexpr long long kDay = 86400;
constexpr long long kMaxSetBackSeconds = 2 * 3600;  // within the starts the record keeps
constexpr long long kLongestLook = 3 * 3600;  // the window seen longer than this is minimised

std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() { return mix(state_++); }
    long long below(long long n) { return n <= 0 ? 0 : static_cast<long long>(next() % static_cast<std::uint64_t>(n)); }
    long long between(long long low, long long high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// What the reference model knows of a task: its calendar, nothing of the program.
struct ModelTask {
    std::string identity;  // file and parameters: what a start names
    int minuteOfDay = 0;
    std::optional<long long> day;  // a dated task's day
    std::string digits;
    bool session = false;
    // A rule task's minutes come from the rule's evaluator (proved against
    // python-dateutil on its own); none read, or none it ever names: it never starts.
    bool ruleTask = false;
    std::optional<tasks::RecurrenceRule> rule;
};

ModelTask modelOf(const std::string& line) {
    ModelTask task;
    const std::size_t first = line.find('|');
    const std::size_t second = line.find('|', first + 1);
    const std::size_t third = line.find('|', second + 1);
    const std::string path = line.substr(0, first);
    task.identity = path + "|" + line.substr(third + 1);
    task.minuteOfDay = std::stoi(line.substr(first + 1, 2)) * 60 + std::stoi(line.substr(first + 4, 2));
    const std::string days = line.substr(second + 1, third - second - 1);
    if (days[0] == 'D' && tasks::isRuleText(std::string_view(days).substr(1))) {
        task.ruleTask = true;
        task.rule = tasks::parseRecurrenceRule(std::string_view(days).substr(1 + tasks::kRulePrefix.size()),
                                               task.minuteOfDay);
        if (task.rule && !tasks::firstStartFrom(*task.rule, task.rule->firstMinute())) task.rule.reset();
    } else if (days[0] == 'D') {
        task.day = tasks::daysFromCivil(std::stoi(days.substr(7, 4)), std::stoi(days.substr(4, 2)),
                                        std::stoi(days.substr(1, 2)));
    } else {
        task.digits = days;
    }
    std::string upper = path;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (char& c : upper)
        if (c == '/') c = '\\';
    // The program's folder is C:\Planer\; "x\.." goes back to it.
    const std::size_t back = upper.find("\\X\\..\\");
    if (back != std::string::npos) upper.erase(back, 5);
    for (const char* name : {"C:\\PLANER\\LOGOFF.EXE", "C:\\PLANER\\RESTART.EXE", "C:\\PLANER\\POWEROFF.EXE"})
        if (upper == name) task.session = true;
    return task;
}

bool dueOn(const ModelTask& task, long long day) {
    if (task.day) return *task.day == day;
    return task.digits.find(tasks::weekdayDigitOfDay(day)) != std::string::npos;
}

// The task's first due wall-clock minute from `minute` to `last`.
std::optional<long long> nextDue(const ModelTask& task, long long minute, long long last) {
    if (task.ruleTask) {
        if (!task.rule) return std::nullopt;
        const std::optional<long long> due = tasks::firstStartFrom(*task.rule, minute);
        return due && *due <= last ? due : std::nullopt;
    }
    for (long long day = floorDiv(minute, 1440); day <= floorDiv(last, 1440); ++day) {
        const long long due = day * 1440 + task.minuteOfDay;
        if (due >= minute && due <= last && dueOn(task, day)) return due;
    }
    return std::nullopt;
}

// The task's latest due wall-clock minute from `first` to `minute`.
std::optional<long long> previousDue(const ModelTask& task, long long minute, long long first) {
    for (long long day = floorDiv(minute, 1440); day >= floorDiv(first, 1440); --day) {
        const long long low = std::max(first, day * 1440), high = std::min(minute, day * 1440 + 1439);
        // The day's first due minute in range, then back from the end of the range to the latest.
        const std::optional<long long> earliest = nextDue(task, low, high);
        if (!earliest) continue;
        if (!task.ruleTask) return earliest;
        for (long long due = high; due > *earliest; --due)
            if (tasks::startsAt(*task.rule, due)) return due;
        return earliest;
    }
    return std::nullopt;
}

// The task's latest due minute at or before the wall-clock minute `minute`.
std::optional<long long> lastDue(const ModelTask& task, long long minute) {
    return previousDue(task, minute, (floorDiv(minute, 1440) - 8) * 1440);
}

struct Start {
    long long utc;
    long long minute;  // the wall-clock minute of the reading
    std::string identity;
    tasks::StartKind kind;
};

struct World;

// One run of the program, wired as the main window wires it.
struct Program {
    World& world;
    fakes::FakeTimer planerTicking, aktiviererTicking;
    fakes::FakeView view;
    fakes::FakeWake wake;
    tasks::RestingTimer planer{planerTicking}, aktivierer{aktiviererTicking};
    fakes::FakeTimer retryTimer;
    tasks::Retries retries{retryTimer};
    tasks::HeldStarts starts;
    tasks::TaskScheduler scheduler;
    tasks::PlannerSleep sleep;
    tasks::LaunchHistory launchHistory;
    tasks::LastResults lastResults;
    tasks::StartResults results{launchHistory, lastResults, {}};
    tasks::MakeUp makeUp;
    bool optionsRead = false;
    bool optionsSettled = false;  // read, or known unreadable: the make-up need not wait
    // The start-up's make-up has run: from then on the make-up watches (a suspend
    // before it, while it waits for the list, is not made up).
    bool makeUpStarted = false;
    // The start-up's make-up was called: from then on, with the option on and the
    // record read, the record notes every start before the shell gets it.
    bool makeUpCalled = false;

    explicit Program(World& w);
    void startUp(bool minimised);
};

struct World {
    fakes::FakeClock clock;
    fakes::FakeFiles files;
    fakes::FakePathNames paths;
    fakes::FilesHistory history{files, fakes::kHistoryPath};
    struct SimShell : tasks::Shell {
        World* world = nullptr;
        void open(const tasks::StartRequest& start) override;
    } shell;
    // What the program wrote into Settings.ini, and whether it can be read (and written).
    bool optionActive = true, optionMakeUp = false;
    bool optionsLocked = false;
    std::unique_ptr<Program> program;
    bool killAtShell = false;
    bool dying = false;
    std::set<std::string> lockedFiles;

    std::vector<Start> starts;
    std::map<std::string, std::vector<long long>> startTimes;  // of each task, in the order they came
    std::map<std::pair<std::string, long long>, int> startsPerMinute;
    // Starts of runs this one cannot know of (no record was kept or read): the
    // planner may start such a minute again when it is due now, a make-up never.
    std::set<std::pair<std::string, long long>> startedUnknown;
    void forgetStarts() {
        for (const auto& [start, count] : startsPerMinute) startedUnknown.insert(start);
        startsPerMinute.clear();
    }
    std::map<std::string, int> copies;  // the most identical lines a task had
    std::set<std::pair<std::string, long long>> lost;  // starts a kill took away
    // Starts a kill took away after the record noted them: the history says so once
    // the record is read again. "date time|file|parameters".
    std::set<std::string> owed;
    std::vector<std::string> violations;
    // Each make-up: when it came and the latest minute it stands for.
    std::map<std::string, std::vector<std::pair<long long, long long>>> madeUp;
    long long lastDisturbance = 0;  // the latest event that is not the passing of time
    long long lastForwardJump = -(1LL << 40);
    // Checks that wait for their moment: a start of the task between `from` and `until`.
    struct Expected {
        std::string identity;
        long long due;  // the wall-clock minute, -1 for a make-up of several
        long long from, until;
        std::string why;
    };
    std::vector<Expected> expected;
    double taskDays = 0;
    std::map<std::string, ModelTask> models;

    const ModelTask& model(const std::string& line) {
        auto found = models.find(line);
        if (found == models.end()) found = models.emplace(line, modelOf(line)).first;
        return found->second;
    }
    void violation(const std::string& text) {
        if (violations.size() < 20) violations.push_back(text + " (at " + clockText(clock.utc) + ")");
    }
    std::string clockText(long long utc) {
        const long long saved = clock.utc;
        clock.utc = utc;
        const tasks::Moment now = clock.now();
        clock.utc = saved;
        return now.date + " " + now.time + " UTC" + std::to_string(utc);
    }
    long long localMinuteAt(long long utc) { return floorDiv(utc + clock.offsetAt(utc) * 60LL, 60); }

    // The UTC second the wall clock first shows `minute`, or the jump over it; skipped tells which.
    long long metUtc(long long minute, bool& skipped) {
        skipped = false;
        std::optional<long long> best;
        for (int offset : {clock.offsetAt(minute * 60 - 180 * 60), clock.offsetAt(minute * 60),
                           clock.offsetAt(minute * 60 + 180 * 60)}) {
            const long long utc = minute * 60 - offset * 60LL;
            if (clock.offsetAt(utc) == offset && (!best || utc < *best)) best = utc;
        }
        if (best) return *best;
        skipped = true;
        long long low = minute * 60 - 14 * 3600, high = minute * 60 + 14 * 3600;
        while (high - low > 1) {
            const long long middle = low + (high - low) / 2;
            (localMinuteAt(middle) < minute ? low : high) = middle;
        }
        return high;
    }

    void noteList() {
        if (!program) return;
        std::map<std::string, int> now;
        for (const std::string& line : program->scheduler.lines()) ++now[model(line).identity];
        for (const auto& [identity, count] : now) copies[identity] = std::max(copies[identity], count);
    }

    void opened(const tasks::StartRequest& request) {
        const long long utc = tasks::utcSecondOf(request.requested);
        const long long minute = floorDiv(tasks::localSecond(request.requested.local), 60);
        const std::string identity = request.file + "|" + request.parameters;
        if (killAtShell || dying) {
            // Killed between the record's write and the shell call: this start never happens.
            killAtShell = false;
            dying = true;
            bool startedBefore = false;
            const bool madeUpStart = request.kind == tasks::StartKind::MadeUp;
            for (const std::string& line : program->scheduler.lines())
                if (model(line).identity == identity)
                    if (const std::optional<long long> due =
                            madeUpStart ? lastMissedMet(model(line), utc) : lastDue(model(line), minute)) {
                        lost.insert({identity, *due});
                        // A make-up lost so stood for every minute it missed all the same:
                        // the record holds them, and its line says it may not have started.
                        if (madeUpStart) madeUp[identity].push_back({utc, *due});
                        // Its minute had its start already (a run with the option off started
                        // it again): the history holds a line the program cannot tell apart.
                        startedBefore = startsPerMinute.count({identity, *due}) != 0 ||
                                        startedUnknown.count({identity, *due}) != 0;
                    }
            if (program->makeUpCalled && program->makeUp.enabled() && !program->makeUp.recordUnread() &&
                !startedBefore)
                owed.insert(request.requested.date + " " + request.requested.time + "|" + identity);
            return;
        }
        starts.push_back({utc, minute, identity, request.kind});
        startTimes[identity].push_back(utc);
        // The shell's answer comes back: into the history, then to the make-up.
        const tasks::LaunchOutcome outcome{request.requested, request.file, request.parameters, true, "", request.kind};
        program->results.record(outcome);
        program->makeUp.recorded(outcome);
        if (std::getenv("SIMULATION_TRACE"))
            std::printf("start %s %s%s\n", clockText(utc).c_str(), identity.c_str(),
                        request.kind == tasks::StartKind::MadeUp ? " nachgeholt" : "");
        const std::string what = identity + (request.kind == tasks::StartKind::MadeUp ? " (nachgeholt)" : "");
        const ModelTask* task = nullptr;
        for (const std::string& line : program->scheduler.lines())
            if (model(line).identity == identity) task = &model(line);
        if (!task) return violation("start of a task not listed: " + what);
        if (!program->scheduler.active()) violation("start while scheduling is off: " + what);
        // A make-up stands for a minute met before it; in the repeated hour the wall
        // clock can show an earlier minute than the one missed, so it is found by UTC.
        const std::optional<long long> due =
            request.kind == tasks::StartKind::MadeUp ? lastMissedMet(*task, utc) : lastDue(*task, minute);
        if (!due) return violation("start at a minute the rules do not name: " + what);
        if (request.kind == tasks::StartKind::MadeUp) {
            madeUp[identity].push_back({utc, *due});
            if (task->session) violation("a session program made up: " + what);
            if (!program->makeUp.enabled()) violation("made up with the option off: " + what);
            if (minute - *due > 7 * 1440 + 180) violation("made up after more than 7 days: " + what);
        } else if (*due != minute) {
            bool skipped = false;
            metUtc(*due, skipped);
            const bool jumped = utc - lastForwardJump <= 120 || skipped;
            if (minute - *due > 180 || !jumped) violation("started for another minute: " + what);
            // A start after a jump stands for every minute of the task the jump
            // skipped, as a make-up does: met again when the clock goes back, they
            // are not expected to start once more.
            madeUp[identity].push_back({utc, *due});
        }
        if (request.kind == tasks::StartKind::MadeUp && startedUnknown.count({identity, *due}) != 0)
            violation("made up for a minute it started for: " + what);
        const int count = ++startsPerMinute[{identity, *due}];
        if (count > std::max(1, copies[identity]))
            violation("started " + std::to_string(count) + " times for " + clockText(metUtcOf(*due)) + ": " + what);
    }
    // The task's latest due minute that the clock showed at or before `utc`.
    bool startedEveryCopy(const std::string& identity, long long minute) {
        const auto found = startsPerMinute.find({identity, minute});
        return found != startsPerMinute.end() && found->second >= std::max(1, copies[identity]);
    }
    // The latest due minute met by `utc` that has not started (each identical line once): a make-up stands for
    // minutes missed, and the clock set back over minutes that started meets them again.
    std::optional<long long> lastMissedMet(const ModelTask& task, long long utc) {
        // The repeated hour shows minutes again an hour after they were met.
        const long long first = (floorDiv(localMinuteAt(utc), 1440) - 8) * 1440;
        for (long long minute = localMinuteAt(utc) + 180;;) {
            const std::optional<long long> due = previousDue(task, minute, first);
            if (!due || (metUtcOf(*due) <= utc && !startedEveryCopy(task.identity, *due)))
                return due;
            minute = *due - 1;
        }
    }
    long long metUtcOf(long long minute) {
        bool skipped = false;
        return metUtc(minute, skipped);
    }

    // One make-up stands for every minute of the task it missed, not only for the
    // latest: a rule's minutes before that one, met again when the clock goes back
    // (a zone moved west after the make-up), were made up already and are not
    // expected to start once more. The model does not know the offsets of the gap,
    // so every minute up to the latest counts as made up.
    bool madeUpFor(const std::string& identity, long long due) const {
        const auto found = madeUp.find(identity);
        if (found == madeUp.end()) return false;
        for (const auto& made : found->second)
            if (due <= made.second && made.second - due < 7 * 1440 + 180) return true;
        return false;
    }
    bool started(const Expected& e) const {
        const auto found = startTimes.find(e.identity);
        if (found == startTimes.end()) return false;
        // The start looked for is among the latest: from the end.
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
            if (*it >= e.from && *it <= e.until) return true;
        return false;
    }
    // Every start a kill took away after the record noted it has its line by now.
    void checkOwed() {
        if (owed.empty()) return;
        const auto found = files.files.find(fakes::kHistoryPath);
        std::set<std::string> told;
        if (found != files.files.end())
            for (const std::string& line : found->second)
                if (const std::optional<tasks::HistoryEntry> entry = tasks::parseHistoryLine(line); entry && !entry->started)
                    told.insert(entry->date + " " + entry->time + "|" + entry->file + "|" + entry->parameters);
        for (const std::string& start : owed)
            if (told.count(start) == 0) violation("a start a kill took away has no line in the history: " + start);
        owed.clear();
    }
    void checkExpected(bool all) {
        for (auto it = expected.begin(); it != expected.end();) {
            if (!all && it->until > clock.utc) {
                ++it;
                continue;
            }
            if (!started(*it) && lost.count({it->identity, it->due}) == 0)
                violation(it->why + ": " + it->identity + " due " + clockText(it->from));
            it = expected.erase(it);
        }
    }
};

void World::SimShell::open(const tasks::StartRequest& start) { world->opened(start); }

Program::Program(World& w)
    : world(w),
      starts(w.shell),
      scheduler({w.clock, starts, planer, aktivierer, w.files, view}, {fakes::kListPath, fakes::kBackupPath}),
      sleep(scheduler, w.clock, wake, planer, aktivierer),
      launchHistory(w.history, [](const std::string&) {}),
      makeUp(scheduler, w.clock, starts, w.files, w.paths, {fakes::kRecordPath, fakes::kProgramFolder, {fakes::kHistoryPath}},
             [this](const tasks::LaunchOutcome& outcome) { results.record(outcome); },
             [](const std::string&) {}) {
    view.planer = &planerTicking;
    retryTimer.on = false;
}

// The main window's start-up sequence, then its wiring of the sleep and the make-up.
void Program::startUp(bool minimised) {
    try {
        scheduler.loadDefaultAtStartup(retries);
    } catch (const std::exception&) {
        // reported in a box; read again by the retries
    }
    // Until Settings.ini can be read the defaults hold (active, nothing made up, the
    // record kept all the same); what it says then is applied.
    const auto readOptions = [this] {
        if (world.optionsLocked) throw std::runtime_error("Settings.ini cannot be read");
    };
    try {
        retries.attempt(
            [&] {
                readOptions();
                makeUp.setEnabled(world.optionMakeUp);
                if (!world.optionActive) scheduler.setActive(false);
                optionsRead = optionsSettled = true;
            },
            [this, readOptions] {
                readOptions();
                optionsRead = optionsSettled = true;
                makeUp.setEnabled(world.optionMakeUp);
                if (world.optionActive != scheduler.active()) scheduler.setActive(world.optionActive);
                return true;
            },
            "");
    } catch (const std::exception&) {
        // reported in a box; read again by the retries
        makeUp.optionsUnreadable();
        optionsSettled = true;
    }
    scheduler.armAll();
    const auto ready = [this] { return optionsSettled && !scheduler.defaultUnread(); };
    const auto startMakeUp = [this] {
        makeUpCalled = true;
        makeUp.startUp();
        makeUpStarted = true;
        return true;
    };
    if (ready()) {
        try {
            retries.attempt([startMakeUp] { startMakeUp(); }, startMakeUp, "");
        } catch (const std::exception&) {
            // reported in a box; read again by the retries
        }
    } else {
        retries.keepTrying([ready, startMakeUp] { return ready() && startMakeUp(); });
    }
    scheduler.setChangeListener([this] {
        sleep.recompute();
        makeUp.watchFromNow();
        world.noteList();
    });
    sleep.setCheck([this](bool continuous) { makeUp.check(continuous); });
    world.noteList();
    if (minimised) sleep.sleep();
}

class Player {
public:
    explicit Player(const Sequence& sequence) : s_(sequence) {
        w_.shell.world = &w_;
        w_.clock.germanZone = s_.setup.germanZone;
        w_.clock.fixedOffsetMinutes = s_.setup.offsetMinutes;
        w_.clock.utc = s_.setup.startUtc;
        w_.optionActive = s_.setup.active;
        w_.optionMakeUp = s_.setup.makeUp;
        std::vector<std::string> lines;
        for (long long number : s_.setup.tasks) lines.push_back(taskLine(number, s_.setup.startUtc));
        if (!lines.empty()) w_.files.files[fakes::kListPath] = lines;
        lockFiles();
    }

    Outcome play() {
        start(false);
        for (const Event& event : s_.events) {
            step(event);
            if (w_.violations.size() >= 5) break;
        }
        run(70);
        w_.checkExpected(true);
        Outcome outcome;
        outcome.taskDays = w_.taskDays;
        outcome.events = s_.events.size();
        outcome.starts = w_.starts.size();
        outcome.violations = w_.violations;
        return outcome;
    }

private:
    Program* program() { return w_.program.get(); }

    void lockFiles() {
        // The fake has one locked path: the list is locked before the record.
        w_.files.lockedPath.clear();
        if (w_.lockedFiles.count(fakes::kListPath)) w_.files.lockedPath = fakes::kListPath;
        else if (w_.lockedFiles.count(fakes::kRecordPath)) w_.files.lockedPath = fakes::kRecordPath;
    }

    void disturbed() { w_.lastDisturbance = w_.clock.utc; }

    // After a call into the program: a kill at the shell ends it here.
    void settle() {
        if (w_.dying) {
            w_.dying = false;
            end();
        }
    }
    // The program ends: what was not yet due is not expected of it.
    void end() {
        stopWatching();
        w_.program.reset();
        w_.expected.erase(std::remove_if(w_.expected.begin(), w_.expected.end(),
                                         [&](const World::Expected& e) { return e.from > w_.clock.utc; }),
                          w_.expected.end());
        forecastChecked_ = false;
    }

    struct Watch {
        long long since;
        bool makeUp, active, valid;
        std::vector<std::string> lines;
    };
    std::optional<Watch> gap_;

    // The program stops watching (killed, closed, or the computer sleeps): what falls
    // due until it watches again is made up then, when the rules say so.
    void stopWatching() {
        Program* p = program();
        gap_ = Watch{w_.clock.utc, p->makeUp.enabled(), p->scheduler.active(),
                     p->makeUpStarted && !p->makeUp.recordUnread() && !p->scheduler.defaultUnread(),
                     p->scheduler.lines()};
    }

    void watchingAgain() {
        Program* p = program();
        if (!gap_) return;
        const Watch gap = *gap_;
        gap_.reset();
        const long long now = w_.clock.utc;
        if (!gap.valid || !gap.makeUp || !gap.active || !p->makeUp.enabled() || !p->scheduler.active() ||
            p->makeUp.recordUnread() || p->scheduler.defaultUnread() || p->scheduler.lines() != gap.lines ||
            lastClockChange_ > gap.since)
            return;
        std::set<std::string> seen;
        const tasks::Moment reading = w_.clock.now();
        for (const std::string& line : gap.lines) {
            const ModelTask& task = w_.model(line);
            if (!seen.insert(task.identity).second) continue;
            // One make-up stands for the latest minute missed: a kill at its start loses that one.
            // A rule's repeats missed are made up once, too. The minutes are met in
            // their order, so the latest one that qualifies is the first from the end.
            std::optional<long long> latest;
            bool recent = false, old = false, nearSevenDays = false;
            const long long first = (floorDiv(w_.localMinuteAt(gap.since), 1440) - 1) * 1440;
            for (long long minute = w_.localMinuteAt(now) + 180;;) {
                const std::optional<long long> due = previousDue(task, minute, first);
                if (!due) break;
                minute = *due - 1;
                const long long met = w_.metUtcOf(*due);
                if (met + 60 >= now) continue;
                if (met <= gap.since + 2) break;
                // The clock set back over minutes a make-up stood for: they are not missed again.
                const bool started =
                    w_.startsPerMinute.count({task.identity, *due}) != 0 || w_.madeUpFor(task.identity, *due);
                if (now - met < 7 * kDay - 120) {
                    recent = true;
                    if (started) continue;
                    latest = *due;
                    break;
                }
                if (now - met > 7 * kDay + 120) {
                    old = !started;
                    break;
                }
                nearSevenDays = true;
            }
            // What is not started is told in the history at once: the program's own
            // session programs, and a task missed only longer than 7 days ago.
            if (task.session && latest)
                expectLine(task.identity, reading, ", beendet die Sitzung");
            else if (!recent && old && !nearSevenDays)
                expectLine(task.identity, reading, ", älter als 7 Tage");
            else if (latest && !task.session)
                w_.expected.push_back({task.identity, *latest, now, now + 5, "missed while not watching, not made up"});
        }
    }
    // A line in the history at the make-up's reading that the task was not started, and why.
    void expectLine(const std::string& identity, const tasks::Moment& reading, const std::string& why) {
        const auto history = w_.files.files.find(fakes::kHistoryPath);
        if (history != w_.files.files.end())
            for (const std::string& text : history->second) {
                const std::optional<tasks::HistoryEntry> entry = tasks::parseHistoryLine(text);
                if (entry && !entry->started && entry->date == reading.date && entry->time == reading.time &&
                    entry->file + "|" + entry->parameters == identity && entry->reason.size() >= why.size() &&
                    entry->reason.compare(entry->reason.size() - why.size(), why.size(), why) == 0)
                    return;
            }
        w_.violation("missed, not made up and no line in the history (\"" + why.substr(2) + "\"): " + identity);
    }

    void start(bool minimised) {
        if (program()) return;
        disturbed();
        // With "Verpasste Aufgaben nachholen" off no record is read: a run does not
        // know what an earlier one started, and the rules start a task due now again.
        // (A run that cannot read the option keeps the record, but the one before it,
        // with the option off, may have kept none.)
        if (!w_.optionMakeUp) w_.forgetStarts();
        // Nor does it tell what the record noted of starts a kill took away.
        if (!w_.optionMakeUp && !w_.optionsLocked) w_.owed.clear();
        w_.program = std::make_unique<Program>(w_);
        shownSince_ = w_.clock.utc;
        w_.program->startUp(minimised);
        settle();
        if (program()) watchingAgain();
        asleep_ = minimised;
        checkOwedOnceRead();
    }
    void checkOwedOnceRead() {
        const Program* p = program();
        if (p && p->makeUpCalled && !p->makeUp.recordUnread()) w_.checkOwed();
    }

    // Every task listed: its due minutes met in [from, to) while nothing disturbs them start.
    void expectCovered(long long from, long long to) {
        Program* p = program();
        if (!p || !p->optionsRead || !p->scheduler.active() || p->makeUp.recordUnread() ||
            p->scheduler.defaultUnread())
            return;
        // With the option on nothing starts before the start-up's make-up has read the record.
        if (p->makeUp.enabled() && !p->makeUpStarted) return;
        from = std::max(from, w_.lastDisturbance + 180);
        if (from >= to) return;
        std::set<std::string> seen;
        for (const std::string& line : p->scheduler.lines()) {
            const ModelTask& task = w_.model(line);
            if (!seen.insert(task.identity).second) continue;
            // Minutes the repeated hour or a jump moved are met up to hours from their reading.
            const long long last = w_.localMinuteAt(to) + 180;
            for (long long minute = w_.localMinuteAt(from) - 180;;) {
                const std::optional<long long> next = nextDue(task, minute, last);
                if (!next) break;
                const long long due = *next;
                minute = due + 1;
                if (w_.startsPerMinute.count({task.identity, due}) != 0) continue;  // the clock came back to it
                if (w_.madeUpFor(task.identity, due)) continue;
                bool skipped = false;
                const long long met = w_.metUtc(due, skipped);
                if (met < from || met + 61 > to) continue;
                if (skipped && met - from < 120) continue;
                const long long until = met + (skipped ? 90 : 59);
                if (until >= to) continue;
                w_.expected.push_back({task.identity, due, met, until, "due minute not started"});
            }
        }
    }

    // The status line's next start, when nothing intervenes, is when the first start comes.
    void checkForecastDuring(long long from, long long to) {
        Program* p = program();
        if (!p || !p->optionsRead || !p->scheduler.active() || p->makeUp.recordUnread() ||
            p->scheduler.defaultUnread())
            return;
        // Minutes a zone moved east skipped start at the next check, before the next one planned;
        // so does what the start-up's make-up, still waiting for the list, makes up.
        if (from - w_.lastForwardJump <= 120 || !p->makeUpStarted) return;
        tasks::StartForecast forecast(p->scheduler, w_.clock, from);
        const std::optional<tasks::PlannedStart> next = forecast.nextOfAll();
        forecastChecked_ = false;
        if (!next || next->utcSecond < from + 70 || next->utcSecond + 70 > to) return;
        predicted_ = *next;
        predictedIdentity_ = w_.model(p->scheduler.lines()[next->slot - 1]).identity;
        startsBefore_ = w_.starts.size();
        forecastChecked_ = true;
    }
    void checkForecastAfter() {
        if (!forecastChecked_) return;
        forecastChecked_ = false;
        if (w_.starts.size() == startsBefore_) {
            if (program()) w_.violation("the status line's next start did not come: " + predictedIdentity_);
            return;
        }
        const Start& first = w_.starts[startsBefore_];
        if (first.utc != predicted_.utcSecond)
            w_.violation("the status line said " + w_.clockText(predicted_.utcSecond) + " for " + predictedIdentity_ +
                         ", the first start came at " + w_.clockText(first.utc) + ": " + first.identity);
    }

    void countDays(long long seconds) {
        const std::size_t listed = program() ? program()->scheduler.lines().size() : s_.setup.tasks.size();
        w_.taskDays += static_cast<double>(listed) * static_cast<double>(seconds) / kDay;
    }

    // Time passes: the program ticks every second while seen, sleeps to its wakes while not.
    void run(long long seconds) {
        const long long end = w_.clock.utc + seconds;
        countDays(seconds);
        if (program()) {
            expectCovered(w_.clock.utc, end);
            checkForecastDuring(w_.clock.utc, end);
        }
        while (w_.clock.utc < end) {
            Program* p = program();
            if (!p) {
                w_.clock.utc = end;
                break;
            }
            if (!asleep_ && w_.clock.utc - shownSince_ >= kLongestLook) {
                // Nobody watches a window for hours: it is minimised.
                asleep_ = true;
                p->sleep.sleep();
            }
            if (!asleep_) {
                if (p->planerTicking.running()) p->sleep.planerTick();
                if (!settledAfter()) continue;
                if (p->aktiviererTicking.running()) p->scheduler.aktiviererTick();
                if (p->retryTimer.running() && w_.clock.utc % 5 == 0) p->retries.tick();
                if (!settledAfter()) continue;
                ++w_.clock.utc;
            } else {
                long long next = end;
                if (p->wake.at) next = std::min(next, std::max(*p->wake.at, w_.clock.utc));
                if (p->retryTimer.running()) next = std::min(next, (w_.clock.utc / 5 + 1) * 5);
                if (next >= end) {
                    w_.clock.utc = end;
                    break;
                }
                w_.clock.utc = next;
                if (p->wake.at && w_.clock.utc >= *p->wake.at) {
                    if (std::getenv("SIMULATION_TRACE")) std::printf("wake %s\n", w_.clockText(w_.clock.utc).c_str());
                    p->wake.at.reset();
                    p->sleep.woken();
                    if (!settledAfter()) continue;
                }
                if (p->retryTimer.running() && w_.clock.utc % 5 == 0) {
                    p->retries.tick();
                    if (!settledAfter()) continue;
                }
                // Time moves on past a wake that changed nothing.
                if (!p->wake.at || *p->wake.at <= w_.clock.utc) ++w_.clock.utc;
            }
        }
        checkForecastAfter();
        w_.checkExpected(false);
        checkOwedOnceRead();
    }
    bool settledAfter() {
        if (!w_.dying) return true;
        settle();
        return false;
    }

    void step(const Event& e) {
        Program* p = program();
        switch (e.kind) {
        case EventKind::Run: run(e.a); return;
        case EventKind::Show:
            if (p && asleep_) {
                asleep_ = false;
                shownSince_ = w_.clock.utc;
                p->sleep.awaken();
            }
            break;
        case EventKind::Hide:
            if (p && !asleep_) {
                asleep_ = true;
                p->sleep.sleep();
            }
            break;
        case EventKind::Suspend:
            countDays(e.a);
            if (p) {
                p->makeUp.suspending();
                stopWatching();
            }
            w_.clock.utc += e.a;
            disturbed();
            if (p) {
                p->makeUp.resumed();
                p->sleep.resumed();
                settle();
                if (program()) watchingAgain();
            }
            return;
        case EventKind::Kill:
            if (p) end();
            break;
        case EventKind::KillAtShell:
            if (p) w_.killAtShell = true;
            return;
        case EventKind::Close:
            if (p) {
                p->makeUp.watchFromNow();
                end();
            }
            break;
        case EventKind::Start: start(e.b != 0); return;
        case EventKind::ClockSet: {
            const long long delta = std::max(e.a, -kMaxSetBackSeconds);
            countDays(std::max(0LL, delta));
            w_.clock.utc += delta;
            lastClockChange_ = w_.clock.utc;
            clockChanged();
            break;
        }
        case EventKind::ZoneMove:
            if (w_.clock.germanZone) return;
            if (e.a > w_.clock.fixedOffsetMinutes) w_.lastForwardJump = w_.clock.utc;
            w_.clock.fixedOffsetMinutes = static_cast<int>(e.a);
            lastClockChange_ = w_.clock.utc;
            clockChanged();
            break;
        case EventKind::Toggle:
            if (p) {
                p->scheduler.setActive(!p->scheduler.active());
                // Settings.ini that cannot be read cannot be written either: the choice is not kept.
                if (!w_.optionsLocked) w_.optionActive = p->scheduler.active();
            }
            break;
        case EventKind::Add:
            if (p) guarded([&] { p->scheduler.addOrApply(taskLine(e.a, s_.setup.startUtc), false); });
            break;
        case EventKind::Apply:
            if (p && !p->scheduler.lines().empty()) {
                p->scheduler.select(static_cast<std::size_t>(e.a) % p->scheduler.lines().size());
                guarded([&] { p->scheduler.addOrApply(taskLine(e.b, s_.setup.startUtc), true); });
            }
            break;
        case EventKind::Delete:
            if (p && !p->scheduler.lines().empty()) {
                p->scheduler.select(static_cast<std::size_t>(e.a) % p->scheduler.lines().size());
                guarded([&] { p->scheduler.deleteSelected(); });
            }
            break;
        case EventKind::Import:
            if (p) {
                std::vector<std::string> lines = p->scheduler.lines();
                if (e.b > 0) {
                    lines.clear();
                    for (long long i = 0; i < e.b; ++i) lines.push_back(taskLine(e.a + i / 2, s_.setup.startUtc));
                }
                w_.files.files["D:\\import.txt"] = lines;
                p->scheduler.beginImport();
                guarded([&] { p->scheduler.importFrom("D:\\import.txt"); });
            }
            break;
        case EventKind::Empty:
            if (p) p->scheduler.empty();
            break;
        case EventKind::MakeUpOption:
            if (p) {
                // Switched off before the record could be read: the planner goes on without it.
                if (e.a == 0 && p->makeUp.recordUnread()) w_.forgetStarts();
                p->makeUp.switchedByUser(e.a != 0);
                if (!w_.optionsLocked) w_.optionMakeUp = e.a != 0;
            }
            break;
        case EventKind::LockList:
        case EventKind::LockRecord: {
            const std::string& path = e.kind == EventKind::LockList ? fakes::kListPath : fakes::kRecordPath;
            if (e.a != 0)
                w_.lockedFiles.insert(path);
            else
                w_.lockedFiles.erase(path);
            lockFiles();
            return;  // not a disturbance: reading happens at start-up and in the retries
        }
        case EventKind::LockOptions:
            w_.optionsLocked = e.a != 0;
            return;
        }
        settle();
        disturbed();
    }

    void clockChanged() {
        Program* p = program();
        if (!p) return;
        // WM_TIMECHANGE: the sleep and the make-up are told; a ticking Planer sees it itself.
        p->sleep.clockChanged();
        p->makeUp.watchFromNow();
    }

    template <class F>
    void guarded(F f) {
        try {
            f();
        } catch (const std::exception&) {
            // a box with the error; the program goes on
        }
    }

    const Sequence& s_;
    World w_;
    bool asleep_ = false;
    long long shownSince_ = 0;
    long long lastClockChange_ = -(1LL << 40);
    bool forecastChecked_ = false;
    tasks::PlannedStart predicted_;
    std::string predictedIdentity_;
    std::size_t startsBefore_ = 0;
};

const char* kindName(EventKind kind) {
    switch (kind) {
    case EventKind::Run: return "Run";
    case EventKind::Show: return "Show";
    case EventKind::Hide: return "Hide";
    case EventKind::Suspend: return "Suspend";
    case EventKind::Kill: return "Kill";
    case EventKind::KillAtShell: return "KillAtShell";
    case EventKind::Close: return "Close";
    case EventKind::Start: return "Start";
    case EventKind::ClockSet: return "ClockSet";
    case EventKind::ZoneMove: return "ZoneMove";
    case EventKind::Toggle: return "Toggle";
    case EventKind::Add: return "Add";
    case EventKind::Apply: return "Apply";
    case EventKind::Delete: return "Delete";
    case EventKind::Import: return "Import";
    case EventKind::Empty: return "Empty";
    case EventKind::MakeUpOption: return "MakeUpOption";
    case EventKind::LockList: return "LockList";
    case EventKind::LockRecord: return "LockRecord";
    case EventKind::LockOptions: return "LockOptions";
    }
    return "?";
}

}  // namespace

namespace {

// Task numbers from here on are rule tasks in a share; below, the numbers of the
// event lists kept as rows mean the lines they always meant.
constexpr long long kWithRules = 1LL << 40;

using testing_rules::dateText;

// The task's program: its own, now and then one of the program's session programs
// under another spelling.
std::string programPath(Random& r, const std::string& id) {
    if (!r.chance(6)) return "C:\\Prog\\t" + id + ".exe";
    const char* sessions[] = {"C:\\Planer\\logoff.exe", "C:/Planer/restart.exe", "c:\\planer\\POWEROFF.EXE",
                              "C:\\Planer\\x\\..\\logoff.exe", "C:\\Planer\\x\\logoff.exe"};
    return sessions[r.below(5)];
}

// A rule task: every part of the rules the program reads, a few rules that can
// never start, and a few it cannot read (which must never start either).
std::string ruleLine(long long number, long long startUtc) {
    Random r(static_cast<std::uint64_t>(number) * 6007 + 5);
    const std::string id = std::to_string(number);
    const std::string path = programPath(r, id);
    const long long hour = r.chance(15) ? 2 : r.below(24), minute = r.below(60);
    char time[16];
    std::snprintf(time, sizeof time, "%02lld:%02lld:00", hour, minute);
    const long long today = floorDiv(startUtc, kDay);
    long long firstDay = today + r.between(-40, 10);
    static const char* const kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    const auto numbers = [](long long low, long long high) {
        std::string list;
        for (long long n = low; n <= high; ++n) list += (list.empty() ? "" : ",") + std::to_string(n);
        return list;
    };
    const auto weekdays = [&](bool ordinals) {
        std::string list;
        for (const char* day : kDays) {
            if (!r.chance(30)) continue;
            const char* ordinal[] = {"", "1", "2", "3", "4", "-1"};
            list += (list.empty() ? "" : ",") + std::string(ordinals ? ordinal[r.below(6)] : "") + day;
        }
        return list.empty() ? std::string(kDays[r.below(7)]) : list;
    };
    const auto hourWindow = [&](long long longest) {
        const long long from = r.below(24);
        return "BYHOUR=" + numbers(from, std::min(23LL, from + r.below(longest)));
    };
    std::vector<std::string> parts;
    const long long kind = r.below(100);
    if (kind < 20) {
        static const int kSteps[] = {1, 2, 5, 7, 10, 15, 20, 30, 45, 60, 90, 120, 13};
        const int step = kSteps[r.below(13)];
        parts = {"FREQ=MINUTELY", "INTERVAL=" + std::to_string(step)};
        if (step < 5 || r.chance(60)) parts.push_back(hourWindow(step < 5 ? 2 : 10));
        if (r.chance(10)) parts.push_back("BYMINUTE=" + numbers(r.below(20), 20 + r.below(40)));
        if (r.chance(40)) parts.push_back("BYDAY=" + weekdays(false));
    } else if (kind < 35) {
        parts = {"FREQ=HOURLY"};
        if (r.chance(70)) parts.push_back("INTERVAL=" + std::to_string(r.between(1, 8)));
        if (r.chance(50)) parts.push_back(hourWindow(12));
        if (r.chance(20)) parts.push_back("BYMINUTE=" + std::to_string(r.below(60)) + "," + std::to_string(r.below(60)));
        if (r.chance(30)) parts.push_back("BYDAY=" + weekdays(false));
    } else if (kind < 55) {
        parts = {"FREQ=DAILY"};
        if (r.chance(50)) parts.push_back("INTERVAL=" + std::to_string(r.between(1, 5)));
        if (r.chance(30)) parts.push_back("BYDAY=" + weekdays(false));
        if (r.chance(10)) parts.push_back("BYHOUR=" + std::to_string(r.below(24)) + "," + std::to_string(hour));
    } else if (kind < 72) {
        parts = {"FREQ=WEEKLY"};
        if (r.chance(60)) parts.push_back("INTERVAL=" + std::to_string(r.between(1, 3)));
        if (r.chance(70)) parts.push_back("BYDAY=" + weekdays(false));
    } else if (kind < 90) {
        parts = {"FREQ=MONTHLY"};
        if (r.chance(30)) parts.push_back("INTERVAL=" + std::to_string(r.between(1, 2)));
        if (r.chance(50)) {
            static const char* const kMonthDays[] = {"-1", "1", "15", "29", "30", "31", "1,-1"};
            parts.push_back(std::string("BYMONTHDAY=") + kMonthDays[r.below(7)]);
        } else if (r.chance(85)) {
            parts.push_back("BYDAY=" + weekdays(true));
        }
    } else if (kind < 95) {
        // Valid, but no day ever comes.
        switch (r.below(4)) {
        case 0: parts = {"FREQ=DAILY", "UNTIL=" + dateText(firstDay - 1 - r.below(30)) + "T120000"}; break;
        case 1:
            parts = {"FREQ=DAILY", "INTERVAL=7",
                     std::string("BYDAY=") + kDays[(tasks::weekdayDigitOfDay(firstDay) - '1' + 6 + r.between(1, 6)) % 7]};
            break;
        case 2: parts = {"FREQ=MONTHLY", "BYDAY=1MO", "BYMONTHDAY=15,20"}; break;
        default: {
            int year, month, dayOfMonth;
            tasks::civilFromDays(today, year, month, dayOfMonth);
            firstDay = tasks::daysFromCivil(year, 2, 1);
            parts = {"FREQ=MONTHLY", "INTERVAL=12", "BYMONTHDAY=30"};
        }
        }
    } else {
        static const char* const kUnreadable[] = {
            "FREQ=YEARLY", "FREQ=DAILY;INTERVAL=0", "FREQ=WEEKLY;BYDAY=1MO", "FREQ=MONTHLY;BYMONTHDAY=32",
            "FREQ=HOURLY;BYHOUR=24", "FREQ=DAILY;FREQ=DAILY", "FREQ=DAILY;COUNT=3", "INTERVAL=2", "FREQ=DAILY;;X"};
        parts = {kUnreadable[r.below(9)]};
        if (r.chance(20)) return path + "|" + time + "|DRRULE:FREQ=DAILY;DTSTART=20260230|/r" + id;
    }
    if (kind < 90 && r.chance(25)) {
        char until[32];
        std::snprintf(until, sizeof until, "T%02lld%02lld%02lld", r.below(24), r.below(60), r.below(60));
        parts.push_back("UNTIL=" + dateText(today + r.between(-5, 14)) + until);
    }
    parts.push_back("DTSTART=" + dateText(firstDay));
    // The parts in any order.
    std::rotate(parts.begin(), parts.begin() + r.below(static_cast<long long>(parts.size())), parts.end());
    std::string rule;
    for (const std::string& part : parts) rule += (rule.empty() ? "" : ";") + part;
    return path + "|" + time + "|DRRULE:" + rule + "|/r" + id;
}

}  // namespace

std::string taskLine(long long number, long long startUtc) {
    if (number >= kWithRules) {
        if (Random(static_cast<std::uint64_t>(number) * 31 + 7).chance(25)) return ruleLine(number, startUtc);
        number -= kWithRules;
    }
    Random r(static_cast<std::uint64_t>(number) * 7919 + 17);
    const std::string id = std::to_string(number);
    const std::string path = programPath(r, id);
    // A few in the hours daylight saving time skips or repeats.
    const long long hour = r.chance(15) ? 2 : r.below(24);
    char time[16];
    std::snprintf(time, sizeof time, "%02lld:%02lld:00", hour, r.below(60));
    std::string days;
    if (r.chance(12)) {
        int year, month, day;
        tasks::civilFromDays(floorDiv(startUtc, kDay) + r.below(12), year, month, day);
        char date[16];
        std::snprintf(date, sizeof date, "D%02d.%02d.%04d", day, month, year);
        days = date;
    } else {
        for (char digit = '1'; digit <= '7'; ++digit)
            if (r.chance(55)) days += digit;
        if (days.empty()) days = "1234567";
    }
    return path + "|" + time + "|" + days + "|/n" + id;
}

Sequence randomSequence(std::uint64_t seed) {
    Random r(seed);
    Sequence s;
    s.setup.germanZone = r.chance(50);
    s.setup.offsetMinutes = static_cast<int>(r.between(-8, 8) * 60);
    // Near a daylight-saving night in a year between 2020 and 2035, or any day.
    const int year = static_cast<int>(r.between(2020, 2035));
    const int month = r.chance(40) ? 3 : r.chance(60) ? 10 : static_cast<int>(r.between(1, 12));
    const int day = month == 3 || month == 10 ? static_cast<int>(r.between(22, 30)) : static_cast<int>(r.between(1, 28));
    s.setup.startUtc = tasks::daysFromCivil(year, month, day) * kDay + r.below(kDay);
    s.setup.makeUp = r.chance(70);
    s.setup.active = r.chance(90);
    const long long count = r.chance(70) ? r.between(1, 30) : r.chance(70) ? r.between(30, 120) : r.between(120, 300);
    const long long base = kWithRules + static_cast<long long>(r.below(1000000)) * 1000;
    for (long long i = 0; i < count; ++i)
        s.setup.tasks.push_back(r.chance(8) && i > 0 ? s.setup.tasks[r.below(i)] : base + i);
    const long long events = r.between(10, 60);
    long long added = base + count;
    for (long long i = 0; i < events; ++i) {
        const long long pick = r.below(100);
        Event e{EventKind::Run};
        if (pick < 35) {
            e = {EventKind::Run, r.chance(60) ? r.between(1, 900) : r.between(900, 2 * kDay)};
        } else if (pick < 45) {
            e = {EventKind::Hide};
        } else if (pick < 50) {
            e = {EventKind::Show};
        } else if (pick < 55) {
            e = {EventKind::Suspend, r.chance(50) ? r.between(5, 3600) : r.between(3600, 9 * kDay)};
        } else if (pick < 58) {
            e = {EventKind::Kill};
        } else if (pick < 60) {
            e = {EventKind::KillAtShell};
        } else if (pick < 62) {
            e = {EventKind::Close};
        } else if (pick < 68) {
            e = {EventKind::Start, 0, r.below(2)};
        } else if (pick < 71) {
            e = {EventKind::ClockSet, r.chance(50) ? r.between(-kMaxSetBackSeconds, 600) : r.between(60, 2 * kDay)};
        } else if (pick < 73) {
            e = {EventKind::ZoneMove, r.between(-10, 12) * 30};
        } else if (pick < 76) {
            e = {EventKind::Toggle};
        } else if (pick < 81) {
            e = {EventKind::Add, r.chance(20) ? s.setup.tasks[r.below(count)] : added++};
        } else if (pick < 84) {
            e = {EventKind::Apply, r.below(300), added++};
        } else if (pick < 87) {
            e = {EventKind::Delete, r.below(300)};
        } else if (pick < 89) {
            const long long n = r.chance(30) ? 0 : r.between(1, 40);
            e = {EventKind::Import, added, n};
            added += n;
        } else if (pick < 90) {
            e = {EventKind::Empty};
        } else if (pick < 94) {
            e = {EventKind::MakeUpOption, r.below(2)};
        } else if (pick < 97) {
            e = {EventKind::LockList, r.below(2)};
        } else {
            e = {r.chance(60) ? EventKind::LockRecord : EventKind::LockOptions, r.below(2)};
        }
        s.events.push_back(e);
    }
    return s;
}

Outcome play(const Sequence& sequence) { return Player(sequence).play(); }

Sequence shrink(const Sequence& failing) {
    Sequence best = failing;
    const auto fails = [](const Sequence& s) { return !play(s).violations.empty(); };
    // Chunks of events, then single ones, then tasks, as long as something goes.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t chunk = std::max<std::size_t>(1, best.events.size() / 2); chunk >= 1; chunk /= 2) {
            for (std::size_t at = 0; at + chunk <= best.events.size();) {
                Sequence candidate = best;
                candidate.events.erase(candidate.events.begin() + static_cast<std::ptrdiff_t>(at),
                                       candidate.events.begin() + static_cast<std::ptrdiff_t>(at + chunk));
                if (fails(candidate)) {
                    best = candidate;
                    progress = true;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1) break;
        }
        for (std::size_t at = 0; at < best.setup.tasks.size();) {
            Sequence candidate = best;
            candidate.setup.tasks.erase(candidate.setup.tasks.begin() + static_cast<std::ptrdiff_t>(at));
            if (fails(candidate)) {
                best = candidate;
                progress = true;
            } else {
                ++at;
            }
        }
    }
    return best;
}

std::string describe(const Sequence& s) {
    std::ostringstream out;
    out << "{{" << (s.setup.germanZone ? "true" : "false") << ", " << s.setup.offsetMinutes << ", "
        << s.setup.startUtc << ", " << (s.setup.makeUp ? "true" : "false") << ", "
        << (s.setup.active ? "true" : "false") << ", {";
    for (std::size_t i = 0; i < s.setup.tasks.size(); ++i) out << (i ? ", " : "") << s.setup.tasks[i];
    out << "}},\n {";
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const Event& e = s.events[i];
        out << (i ? ", " : "") << "{EventKind::" << kindName(e.kind) << ", " << e.a << ", " << e.b << "}";
    }
    out << "}}";
    out << "\n// tasks:";
    for (long long number : s.setup.tasks) out << "\n//   " << taskLine(number, s.setup.startUtc);
    return out.str();
}

}  // namespace simulation
