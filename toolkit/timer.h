#pragma once
// A window timer. Ticks arrive through the owner form's messages, so they keep
// coming while a message box or file dialog runs its own modal loop.
#include <functional>

#include "form.h"

namespace toolkit {

struct TimerArgs {
    unsigned interval = 1000;  // milliseconds
    bool enabled = true;
    // Tick just after each whole second of the clock instead of every
    // `interval` from the start: re-armed after each tick so it never drifts.
    bool alignToSecond = false;
    // Tick once, `interval` (or startIn's delay) after the start, and stop.
    bool oneShot = false;
    // How much later than asked the system may deliver the tick, to wake once
    // for several timers (where the system can; never earlier).
    unsigned toleranceMs = 0;
};

class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void create(Form& owner, const TimerArgs& args);
    // Starting a running timer keeps its phase.
    void start();
    // (Re)starts the timer to tick `delayMs` from now, in place of a tick still
    // pending: once for a one-shot timer, else every `delayMs` until told otherwise.
    void startIn(unsigned delayMs);
    void stop();
    bool running() const { return running_; }
    // After the clock was changed: the next tick comes just after the next whole
    // second of the new time (for a timer aligned to the second).
    void realign();

    std::function<void()> onTick;

    // Called by the owner form for each of its WM_TIMER messages for this timer.
    void tick();

private:
    unsigned nextDelay() const;
    void set(unsigned delayMs);

    Form* owner_ = nullptr;
    UINT_PTR id_ = 0;
    TimerArgs args_;
    bool running_ = false;
};

}  // namespace toolkit
