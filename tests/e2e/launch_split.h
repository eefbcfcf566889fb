#pragma once
// The scheduler's launch path timed step by step, in this process.

namespace e2e {

// Prints minute start -> tick -> shell call -> probe start for `launches`
// launches, with the shell called on the tick (as the scheduler did before it
// had worker threads) and on worker threads (as it does now).
void launchSplitFigures(int launches);

}  // namespace e2e
