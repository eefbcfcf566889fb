#pragma once
// The core's wake-up on a one-shot window timer: set by the milliseconds of the
// system clock to just after the moment, so that it never comes before it.
#include <functional>
#include <optional>

#include "tasks/ports.h"
#include "timer.h"

namespace platform {

// UTC milliseconds since 1970 by the system clock.
long long systemUtcMilliseconds();

class WakeTimerPort : public tasks::WakeTimer {
public:
    using Milliseconds = std::function<long long()>;
    // `timer` is a one-shot timer of a window; `now` reads the clock the moments are on.
    explicit WakeTimerPort(toolkit::Timer& timer, Milliseconds now = systemUtcMilliseconds)
        : timer_(timer), now_(std::move(now)) {}

    void wakeAt(long long utcSecond) override;
    void cancel() override;

    // The moment set last (none once cancelled) and the delay the system was given for it.
    std::optional<long long> moment() const { return moment_; }
    unsigned delayMs() const { return delayMs_; }

private:
    toolkit::Timer& timer_;
    Milliseconds now_;
    std::optional<long long> moment_;
    unsigned delayMs_ = 0;
};

}  // namespace platform
