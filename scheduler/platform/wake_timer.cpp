#include "platform/wake_timer.h"

#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

// Past the moment by a little: the system's timer resolution rounds a delay either way.
constexpr long long kMarginMs = 15;
// Far enough for any wake the planner sets (it wakes at least at midnight).
constexpr long long kLongestDelayMs = 7 * 24 * 3600 * 1000LL;

}  // namespace

long long systemUtcMilliseconds() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr unsigned long long kUnixEpochTicks = 116444736000000000ULL;  // 1970-01-01 in 100 ns since 1601
    return static_cast<long long>((ticks - kUnixEpochTicks) / 10000);
}

void WakeTimerPort::wakeAt(long long utcSecond) {
    const long long delay = std::clamp(utcSecond * 1000 + kMarginMs - now_(), 0LL, kLongestDelayMs);
    delayMs_ = static_cast<unsigned>(delay);
    moment_ = utcSecond;
    timer_.startIn(delayMs_);
}

void WakeTimerPort::cancel() {
    moment_.reset();
    timer_.stop();
}

}  // namespace platform
