// The promise checked by simulation (see simulation.h): a fixed set of seeds,
// and the event lists that once failed, each as a row. `./dev soak` runs many more.
#include <gtest/gtest.h>

#include <cstdint>

#include "simulation.h"

namespace {

using simulation::EventKind;

void expectKept(const simulation::Sequence& sequence, const std::string& name) {
    const simulation::Outcome outcome = simulation::play(sequence);
    if (outcome.violations.empty()) return;
    std::string text;
    for (const std::string& v : outcome.violations) text += "\n  " + v;
    const simulation::Sequence shortest = simulation::shrink(sequence);
    ADD_FAILURE() << name << text << "\nshortest event list that still fails:\n" << simulation::describe(shortest);
}

// Event lists the simulation once failed on, shortened; each was a fault.
struct Row {
    const char* name;
    simulation::Sequence sequence;
};

const Row rows[] = {
    // Made up after a long suspend for its first missed minute only: set back, the
    // clock met the latest missed minute again and the task started a second time.
    {"a make-up stands for the latest minute missed",
     {{true, -240, 1679893841, true, true, {371796009}},
      {{EventKind::Suspend, 761911, 0}, {EventKind::ClockSet, -2127, 0}}}},
    // The clock set back while the window was seen, then hidden before the next
    // tick: the sleep took the last check (after the new now) as covering the next start.
    {"hidden right after the clock was set back",
     {{false, -480, 1585425586, false, true, {179366012}},
      {{EventKind::Run, 113, 0}, {EventKind::ClockSet, -2127, 0}, {EventKind::Hide, 0, 0}, {EventKind::Run, 26011, 0}}}},
    // Started while the list could not be read, a list imported before the make-up
    // ran: the imported tasks were made up for minutes before they were listed.
    {"a list imported before the start-up's make-up",
     {{true, -120, 1856343040, true, true, {790971028}},
      {{EventKind::LockList, 1, 0}, {EventKind::Kill, 0, 0}, {EventKind::Start, 0, 1}, {EventKind::Run, 180, 0},
       {EventKind::Import, 790971031, 19}, {EventKind::Run, 75754, 0}}}},
    // Killed, the zone moved twelve and a half hours west while the program was not
    // running: the record kept three hours of starts only, and the make-up started
    // tasks again for minutes they had started for.
    {"the record keeps the starts a zone moved west comes back to",
     {{false, 480, 1792634736, true, true, {658686177, 658686098}},
      {{EventKind::Run, 41810, 0}, {EventKind::KillAtShell, 0, 0}, {EventKind::Run, 112337, 0},
       {EventKind::ZoneMove, -270, 0}, {EventKind::Start, 0, 1}}}},
    // Asleep through the first pass of the repeated hour, woken in its second: the
    // make-up stood for the day before's minute, and the task started again when the
    // clock showed its minute a second time.
    {"a make-up in the second pass of the repeated hour",
     {{true, 120, 2013662566, true, true, {264646110}}, {{EventKind::Suspend, 585292, 0}, {EventKind::Run, 580, 0}}}},
    // A task started, its line replaced, the zone moved west and the same line added
    // again: the replaced line's starts were forgotten, and it started a second time
    // for its minute when the clock came round to it.
    {"a line replaced and added again is the task that started",
     {{false, 300, 1635261447, true, true, {388915000, 388915001, 388915002, 388915003, 388915004, 388915005,
                                            388915006, 388915007, 388915008, 388915009, 388915010, 388915011,
                                            388915012, 388915013, 388915014, 388915015, 388915016, 388915017,
                                            388915018, 388915019, 388915020, 388915021, 388915022, 388915023,
                                            388915024, 388915025, 388915026}},
      {{EventKind::Run, 169227, 0}, {EventKind::Apply, 94, 388915027}, {EventKind::ZoneMove, -240, 0},
       {EventKind::Add, 388915013, 0}, {EventKind::Run, 87699, 0}}}},
    // Killed at the shell call of a start the record already held: the start was
    // lost, and no line in the history said so.
    {"a start a kill took away at the shell call has its line",
     {{true, -240, 1668651249, true, true, {857304002}},
      {{EventKind::KillAtShell, 0, 0}, {EventKind::Run, 534, 0}, {EventKind::Start, 0, 1}}}},
    // "Verpasste Aufgaben nachholen" switched off, the program run for days and
    // started again with the option off; switched on before the start-up's make-up
    // (the list still held open): the make-up read the record written before it was
    // off, and made up the minutes the program had started for meanwhile.
    {"switched on before the start-up's make-up, the record older than the time it was off",
     {{false, 300, 1635261447, true, true, {388915000, 388915002}},
      {{EventKind::Run, 86400, 0}, {EventKind::MakeUpOption, 0, 0}, {EventKind::Run, 3 * 86400, 0},
       {EventKind::Close, 0, 0}, {EventKind::LockList, 1, 0}, {EventKind::Start, 0, 0},
       {EventKind::MakeUpOption, 1, 0}, {EventKind::LockList, 0, 0}, {EventKind::Run, 600, 0}}}},
    // The computer woke in the minute of the program's own session program, which it
    // had missed days before: it started as due now, and the minute missed got no line.
    {"a session program due at the resume, missed before",
     {{true, 360, 1900529687, true, true, {933045051}},
      {{EventKind::Suspend, 283932, 0}, {EventKind::Run, 232, 0}, {EventKind::Run, 793, 0}, {EventKind::Run, 854, 0},
       {EventKind::Run, 752, 0}, {EventKind::ClockSet, 147, 0}, {EventKind::Suspend, 348389, 0}}}},
    // A rule every 30 minutes at :29 and :59, asleep through the night the clock
    // jumps from 02:00 to 03:00: both skipped minutes wait for one start right after the jump.
    {"a rule's minutes skipped while the planner sleeps",
     {{true, 60, 2058354695, false, true, {1100481170797}}, {{EventKind::Run, 147239, 0}}}},
    // Asleep through 10:31 and 11:31 of an hourly rule, then the zone moved an hour
    // west: the make-up stood for 10:31 only, and 11:31 started again when the clock showed it once more.
    {"a rule's make-up stands for its latest minute missed",
     {{false, 420, 1605455025, true, true, {1100391068875}},
      {{EventKind::Suspend, 46618, 0}, {EventKind::ZoneMove, 360, 0}, {EventKind::Run, 44535, 0}}}},
    // Killed at the shell call of a make-up, started again while the record was held
    // open, and "Verpasste Aufgaben nachholen" switched off before it could be read:
    // the record was taken as not needed and later written over, so the start the kill
    // took away never got its line.
    {"switched off while the record could not be read",
     {{false, 180, 1887786970, true, false, {1100348411782}},
      {{EventKind::KillAtShell, 0, 0}, {EventKind::Toggle, 0, 0}, {EventKind::Suspend, 734639, 0},
       {EventKind::LockRecord, 1, 0}, {EventKind::Start, 0, 1}, {EventKind::MakeUpOption, 0, 0},
       {EventKind::Run, 809, 0}, {EventKind::LockRecord, 0, 0}, {EventKind::Run, 30, 0},
       {EventKind::MakeUpOption, 1, 0}}}},
    // The same with the option on at the start and switched off while the list was
    // still held, before the start-up's make-up: the record was not read at all.
    {"switched off before the start-up's make-up, a start noted as unconfirmed",
     {{true, 360, 1648026360, false, false, {1100270276777}},
      {{EventKind::KillAtShell, 0, 0}, {EventKind::MakeUpOption, 1, 0}, {EventKind::LockList, 1, 0},
       {EventKind::Toggle, 0, 0}, {EventKind::Suspend, 734639, 0}, {EventKind::Start, 0, 1},
       {EventKind::LockList, 0, 0}, {EventKind::MakeUpOption, 0, 0}}}},
    // Killed after a start, started again while the list was held open; the list read
    // late by an edit before the start-up's make-up: the planner started the task
    // again for its minute in the seconds before the make-up read the record.
    {"a list read by an edit before the start-up's make-up",
     {{true, -240, 1631983089, true, true, {1100195880791}},
      {{EventKind::Run, 595, 0}, {EventKind::Kill, 0, 0}, {EventKind::LockList, 1, 0}, {EventKind::Start, 0, 0},
       {EventKind::Run, 6, 0}, {EventKind::LockList, 0, 0}, {EventKind::Add, 1100195880808, 0},
       {EventKind::Run, 60, 0}}}},
    // Started while Settings.ini could not be read: the planner ran on the defaults and
    // started the task due then; read a little later with "Nachholen=1", the start-up's
    // make-up made the same minute up once more.
    {"options read late: what the planner started meanwhile stands",
     {{false, -240, 1837786149, true, true, {1099600729910}},
      {{EventKind::LockOptions, 1, 0}, {EventKind::KillAtShell, 0, 0}, {EventKind::Run, 56449, 0},
       {EventKind::Start, 0, 1}, {EventKind::LockOptions, 0, 0}}}},
    // The same, read only after a day and a suspend: the make-up went back to the start
    // of the run and stood for a minute the planner had started after the resume.
    {"options read late after a suspend",
     {{false, -240, 1837786149, true, true, {1099600729869, 1099600730014}},
      {{EventKind::LockOptions, 1, 0}, {EventKind::KillAtShell, 0, 0}, {EventKind::Run, 20012, 0},
       {EventKind::Start, 0, 1}, {EventKind::Run, 85520, 0}, {EventKind::Suspend, 206993, 0},
       {EventKind::Run, 364, 0}, {EventKind::LockOptions, 0, 0}}}},
    // A rule at :36 and :47 of every hour, started at 02:38 in the first pass of the
    // repeated hour: the next start named (and slept to, hidden) was 02:36 of the second
    // pass, though 02:47 of the first comes before it.
    {"a rule's later minute first in the repeated hour",
     {{true, -180, 1761439121, false, true, {1100482670797}}, {{EventKind::Run, 85866, 0}}}},
    {"a rule's later minute first in the repeated hour, asleep",
     {{true, -180, 1761439121, false, true, {1100482670797}}, {{EventKind::Hide, 0, 0}, {EventKind::Run, 85866, 0}}}},
    // Started while Settings.ini could not be read, then killed: on the defaults that
    // run kept no record, and the next one, reading "Nachholen=1", made up from the
    // record before it every minute that run had started.
    {"a run that cannot read the options keeps the record",
     {{true, -480, 1869384482, true, true, {1100000066863}},
      {{EventKind::LockOptions, 1, 0}, {EventKind::Close, 0, 0}, {EventKind::Start, 0, 1}, {EventKind::Run, 786, 0},
       {EventKind::Kill, 0, 0}, {EventKind::LockOptions, 0, 0}, {EventKind::Start, 0, 0}}}},
    // The rows below were faults of the reference model, not of the program.
    // A rule every 13 minutes, the zone moved three hours east between two clocks set
    // back: the one start after the jump stands for every minute it skipped, which the
    // model expected to start again when the clock came back to them.
    {"a start after a jump stands for every minute it skipped",
     {{false, -240, 1666670921, false, true, {1100297109829}},
      {{EventKind::Run, 90138, 0}, {EventKind::ClockSet, -2286, 0}, {EventKind::ZoneMove, -60, 0},
       {EventKind::ClockSet, -2374, 0}, {EventKind::Run, 420, 0}}}},
    // Killed at the start of a make-up after a long suspend: the start lost is the one
    // for the latest minute missed, which the model expected for the first.
    {"a make-up killed at its start loses the latest minute missed",
     {{true, -480, 1900868815, true, true, {539962059}},
      {{EventKind::LockList, 1, 0}, {EventKind::Toggle, 0, 0}, {EventKind::Kill, 0, 0}, {EventKind::Start, 0, 1},
       {EventKind::KillAtShell, 0, 0}, {EventKind::Toggle, 0, 0}, {EventKind::Import, 539962064, 22},
       {EventKind::Suspend, 659191, 0}}}},
    // Suspended while the start-up's make-up still waited for the list: it did not watch yet.
    {"a suspend before the start-up's make-up ran",
     {{false, -180, 1982388369, false, true, {39014227}},
      {{EventKind::Kill, 0, 0}, {EventKind::LockList, 1, 0}, {EventKind::Start, 0, 0}, {EventKind::Import, 39014251, 39},
       {EventKind::MakeUpOption, 1, 0}, {EventKind::Suspend, 568346, 0}}}},
    // Made up in the repeated hour for 02:45 of the first pass while the clock showed
    // 02:00 of the second: the model took it for the day before's 02:45.
    {"a make-up in the repeated hour",
     {{true, 480, 2045448714, true, true, {505609012}},
      {{EventKind::Run, 656, 0}, {EventKind::Run, 132266, 0}, {EventKind::Run, 513, 0}, {EventKind::Run, 111927, 0},
       {EventKind::Run, 429, 0}, {EventKind::Suspend, 1919, 0}}}},
    // Killed and started again in a task's minute with "Verpasste Aufgaben nachholen"
    // off: no record is kept, so the new run starts the task due now again.
    {"started again within the minute without the make-up",
     {{false, -360, 1756994906, false, true, {154927117}},
      {{EventKind::Run, 252, 0}, {EventKind::Kill, 0, 0}, {EventKind::Start, 0, 0}}}},
    // A rule every 10 minutes asleep through a morning, made up once for 11:34; the
    // zone then moved an hour west and the clock showed 10:44 again: the make-up stood
    // for it too, which the model expected to start as if it had never been due.
    {"a rule's make-up stands for every minute it missed",
     {{false, 420, 1605455025, true, true, {1100391068829}},
      {{EventKind::Suspend, 46618, 0}, {EventKind::ZoneMove, 360, 0}, {EventKind::Run, 44535, 0}}}},
    // The zone moved three hours east: the minute skipped starts at the next check,
    // before the next start the status line names.
    {"the status line right after a zone moved east",
     {{false, -240, 1680106721, true, true, {598360046, 598360054}},
      {{EventKind::Run, 77, 0}, {EventKind::ZoneMove, -60, 0}, {EventKind::Run, 65303, 0}}}},
    // The start-up's make-up waited for the list while the status line named the next start.
    {"the status line before the start-up's make-up",
     {{false, 240, 1774443889, true, true, {238446086}},
      {{EventKind::Close, 0, 0}, {EventKind::LockList, 1, 0}, {EventKind::Start, 0, 0},
       {EventKind::Import, 238446101, 24}, {EventKind::Suspend, 689482, 0}, {EventKind::Run, 98986, 0}}}},
    // The record held open while the start-up's make-up waited for the list: the model
    // expected starts before the make-up could read the record.
    {"the record unreadable when the start-up's make-up comes",
     {{true, -240, 1631983089, true, true, {1100195880791}},
      {{EventKind::LockRecord, 1, 0}, {EventKind::Kill, 0, 0}, {EventKind::Run, 356, 0}, {EventKind::LockList, 1, 0},
       {EventKind::Run, 320, 0}, {EventKind::Start, 0, 1}, {EventKind::Run, 808, 0}, {EventKind::LockList, 0, 0},
       {EventKind::Add, 1100195880808, 0}, {EventKind::Run, 497, 0}}}},
    // An hourly rule made up after a suspend, the clock set back over minutes the make-up
    // stood for, then asleep again: the model expected them to be missed a second time.
    {"the clock set back over minutes a make-up stood for",
     {{false, 60, 1950949469, true, true, {1100367943831}},
      {{EventKind::Suspend, 177042, 0}, {EventKind::ClockSet, -5280, 0}, {EventKind::Suspend, 2079, 0}}}},
    // Its minute started once, then again after a zone move west while the option was
    // off; the option on, killed at that second start's shell call: the history already
    // held a line for that minute, and the model owed a second one.
    {"killed at a second start of one minute the option off allowed",
     {{false, 180, 1742741758, false, true, {1100135919863}},
      {{EventKind::Run, 87654, 0}, {EventKind::Kill, 0, 0}, {EventKind::Run, 559, 0}, {EventKind::ZoneMove, -270, 0},
       {EventKind::Start, 0, 0}, {EventKind::Run, 775, 0}, {EventKind::Suspend, 435, 0},
       {EventKind::MakeUpOption, 1, 0}, {EventKind::KillAtShell, 0, 0}, {EventKind::Run, 358, 0},
       {EventKind::Start, 0, 1}}}},
    // Every minute of hour 6 started, the clock set back over them and the computer
    // asleep through the minutes before: the one make-up stands for those it missed,
    // which the model took for the latest minute met, one that had started.
    {"a make-up after the clock was set back over minutes that started",
     {{true, -180, 1806295686, true, true, {1099652683846}},
      {{EventKind::Run, 654, 0}, {EventKind::Toggle, 0, 0}, {EventKind::Run, 652, 0}, {EventKind::ClockSet, -5826, 0},
       {EventKind::Toggle, 0, 0}, {EventKind::Suspend, 1634, 0}, {EventKind::Run, 658, 0},
       {EventKind::Suspend, 2384, 0}}}},
    // A make-up of two minutes killed at its shell call, then the zone moved west over
    // them: the record holds both, so neither starts again; the model expected the earlier.
    {"a make-up lost at the shell call stood for every minute it missed",
     {{false, 120, 1824871237, true, false, {1100231090872}},
      {{EventKind::KillAtShell, 0, 0}, {EventKind::Toggle, 0, 0}, {EventKind::Suspend, 2972, 0},
       {EventKind::Start, 0, 1}, {EventKind::ZoneMove, -90, 0}, {EventKind::Run, 77208, 0}}}},
    // The option off, closed right after a start, started again within the minute while
    // Settings.ini was held: that run keeps the record, but the run before kept none, so
    // the task due now starts again, as with the option off.
    {"options unread after a run with the option off",
     {{true, -480, 2036599580, false, true, {1100474249011}},
      {{EventKind::Run, 900, 0}, {EventKind::LockOptions, 1, 0}, {EventKind::Close, 0, 0}, {EventKind::Start, 0, 0}}}},
};

TEST(Simulation, EventListsThatOnceFailed) {
    for (const Row& row : rows) expectKept(row.sequence, row.name);
}

// A rule task's start memory held its latest start only, so after the clock was
// set back by hand over minutes up to that start, those the task never started for
// (due before the program ran) were taken as started and skipped. Seed 90 met it.
TEST(Simulation, ARuleTheClockIsSetBackOver) {
    expectKept({{true, 0, 2058307468, true, true, {1100287138845}},
                {{EventKind::Run, 113, 0}, {EventKind::ClockSet, -1639, 0}, {EventKind::Run, 75605, 0}}},
               "a rule every 20 minutes, the clock set back over minutes before its latest start");
}

TEST(Simulation, FixedSeedsKeepThePromise) {
    double taskDays = 0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        const simulation::Sequence sequence = simulation::randomSequence(seed);
        taskDays += simulation::play(sequence).taskDays;
        expectKept(sequence, "seed " + std::to_string(seed));
    }
    std::printf("simulated task-days: %.0f\n", taskDays);
}

}  // namespace
