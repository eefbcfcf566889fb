// Retries of what failed at start-up: one report, silent retries, and a timer
// that runs only while something is left to try.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fakes.h"
#include "tasks/history/retries.h"

namespace {

// The timer begins stopped, so every running() seen in these tests is the work of Retries.
struct RetryRig {
    fakes::FakeTimer timer;
    tasks::Retries retries{timer};
    RetryRig() { timer.on = false; }
};

TEST(Retries, FirstTryThatWorksLeavesTheTimerStopped) {
    RetryRig rig;
    int again = 0;
    // The first action succeeds, so the retry callback is never stored or called, even by a later
    // tick.
    rig.retries.attempt([] {}, [&] { return ++again > 0; }, "bis dahin");
    EXPECT_FALSE(rig.timer.running());
    EXPECT_FALSE(rig.retries.waiting());
    rig.retries.tick();
    EXPECT_EQ(again, 0);
}

TEST(Retries, OneReportThenSilentTriesUntilDoneAndTheTimerStops) {
    RetryRig rig;
    bool locked = true;
    int tries = 0;
    const auto read = [&] {
        ++tries;
        if (locked) throw std::runtime_error("gesperrt");
    };
    try {
        // A failed first try is passed to the caller with the extra text on a new line. Later
        // tries go through the retry callback.
        rig.retries.attempt(read, [&] { read(); return true; }, "Bis dahin gilt der Standard.");
        ADD_FAILURE() << "the first failure did not reach the caller";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "gesperrt\nBis dahin gilt der Standard.");
    }
    EXPECT_TRUE(rig.timer.running());
    // Each tick runs the retry once and swallows its exception: one first try plus three ticks is
    // 4.
    for (int i = 0; i < 3; ++i) rig.retries.tick();  // nothing escapes a tick
    EXPECT_EQ(tries, 4);
    EXPECT_TRUE(rig.timer.running());
    locked = false;
    rig.retries.tick();
    EXPECT_EQ(tries, 5);
    EXPECT_FALSE(rig.timer.running());
    // A retry that succeeded is dropped, so this tick calls nothing more.
    rig.retries.tick();
    EXPECT_EQ(tries, 5) << "done is done";
}

TEST(Retries, TimerRunsUntilTheLastAttemptIsDone) {
    RetryRig rig;
    bool firstDone = false, secondDone = false;
    // The timer stops only when no attempt is waiting, so the first one being done is not enough.
    rig.retries.keepTrying([&] { return firstDone; });
    rig.retries.keepTrying([&] { return secondDone; });
    EXPECT_TRUE(rig.timer.running());
    firstDone = true;
    rig.retries.tick();
    EXPECT_TRUE(rig.timer.running());
    secondDone = true;
    rig.retries.tick();
    EXPECT_FALSE(rig.timer.running());
    EXPECT_FALSE(rig.retries.waiting());
}

TEST(Retries, AttemptAddedDuringATickIsKept) {
    RetryRig rig;
    bool added = false;
    // The inner attempt is added while the tick is running, and the outer one finishes in that
    // same tick. The new attempt must survive the removal of the finished one.
    rig.retries.keepTrying([&] {
        if (!added) rig.retries.keepTrying([] { return false; });
        added = true;
        return true;
    });
    rig.retries.tick();
    EXPECT_TRUE(rig.retries.waiting());
    EXPECT_TRUE(rig.timer.running());
}

}  // namespace
