#include "timer.h"

#include <algorithm>

#include "system/system_error.h"

namespace toolkit {
namespace {

// Marks a tick as running for as long as its handler runs, also when it throws.
class TickScope {
public:
    explicit TickScope(Application& application) : application_(application) {
        application_.setTickRunning(true);
    }
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;
    ~TickScope() { application_.setTickRunning(false); }

private:
    Application& application_;
};

// Milliseconds past the current whole second of the system clock.
unsigned millisecondsIntoSecond() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<unsigned>((ticks / 10000) % 1000);
}

// A timer message is never early but may be a few milliseconds late: aim just past the second.
constexpr unsigned kAlignMargin = 15;
// A one-shot tick that meets another tick's handler still running comes again this much later.
constexpr unsigned kBusyRetry = 50;

// SetCoalescableTimer exists from Windows 8 on; before, a plain timer.
using SetCoalescableTimerFunction = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC, ULONG);
SetCoalescableTimerFunction coalescableTimer() {
    static const auto function = reinterpret_cast<SetCoalescableTimerFunction>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetCoalescableTimer")));
    return function;
}

}  // namespace

Timer::~Timer() {
    if (owner_) {
        stop();
        owner_->removeTimer(id_);
    }
}

void Timer::create(Form& owner, const TimerArgs& args) {
    owner_ = &owner;
    args_ = args;
    id_ = owner.addTimer(this);
    if (args.enabled) start();
}

void Timer::start() {
    if (running_) return;
    set(nextDelay());
}

void Timer::startIn(unsigned delayMs) { set(std::min<unsigned>(delayMs, USER_TIMER_MAXIMUM)); }

void Timer::set(unsigned delayMs) {
    const SetCoalescableTimerFunction coalescable = args_.toleranceMs ? coalescableTimer() : nullptr;
    const UINT_PTR set = coalescable ? coalescable(owner_->hwnd(), id_, delayMs, nullptr, args_.toleranceMs)
                                     : SetTimer(owner_->hwnd(), id_, delayMs, nullptr);
    if (!set) throwLastError("Zeitgeber nicht gestartet");
    running_ = true;
}

void Timer::stop() {
    if (!running_) return;
    if (owner_->hwnd()) KillTimer(owner_->hwnd(), id_);
    running_ = false;
}

void Timer::realign() {
    if (running_ && args_.alignToSecond) SetTimer(owner_->hwnd(), id_, nextDelay(), nullptr);
}

unsigned Timer::nextDelay() const {
    if (!args_.alignToSecond) return args_.interval;
    return 1000 - millisecondsIntoSecond() + kAlignMargin;
}

void Timer::tick() {
    if (!running_) return;
    if (args_.oneShot) {
        KillTimer(owner_->hwnd(), id_);
        running_ = false;
    } else if (args_.alignToSecond) {
        SetTimer(owner_->hwnd(), id_, nextDelay(), nullptr);
    }
    Application& application = owner_->application();
    if (args_.oneShot && application.tickRunning()) {
        // Its one tick must not be lost to a handler that waits in a message box.
        startIn(kBusyRetry);
        return;
    }
    if (application.tickRunning() || !onTick) return;
    TickScope scope(application);
    onTick();
}

}  // namespace toolkit
