#pragma once
// A toolkit timer seen by the core as one of its timers.
#include "tasks/ports.h"
#include "timer.h"

namespace platform {

class TimerPort : public tasks::Timer {
public:
    explicit TimerPort(toolkit::Timer& timer) : timer_(timer) {}
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool running() const override { return timer_.running(); }

private:
    toolkit::Timer& timer_;
};

}  // namespace platform
