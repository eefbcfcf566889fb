#pragma once
// What could not be done at start-up and is tried again on a timer of its own
// until it works: a list or options file held open by another program at logon,
// a notification area that is not there yet. The first failure is reported; the
// retries are not, since each would report the same. The timer runs only while
// something is left to try.
#include <functional>
#include <string>
#include <vector>

#include "tasks/ports.h"

namespace tasks {

class Retries {
public:
    explicit Retries(Timer& timer) : timer_(timer) {}

    // Runs `first`. When it throws, `again` is kept for the ticks and the failure
    // goes on to the caller, its text followed by `meanwhile` (what holds until then).
    void attempt(const std::function<void()>& first, std::function<bool()> again, const std::string& meanwhile);
    // Keeps `again` for the ticks: it returns true once done, false or throws while not.
    void keepTrying(std::function<bool()> again);

    // One tick of the timer: each waiting attempt once, silently.
    void tick() noexcept;
    bool waiting() const { return !waiting_.empty(); }

private:
    Timer& timer_;
    std::vector<std::function<bool()>> waiting_;
};

}  // namespace tasks
