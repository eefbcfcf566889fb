#pragma once
// The core's resume timer as a waitable timer of the system: set with the
// resume flag, it wakes the computer from sleep at the moment. Whether the
// system will do it is read from the call and from the active power plan.
#include "tasks/planning/system_wake.h"

namespace platform {

class WaitableResumeTimer : public tasks::ResumeTimer {
public:
    WaitableResumeTimer() = default;
    ~WaitableResumeTimer() override;
    WaitableResumeTimer(const WaitableResumeTimer&) = delete;
    WaitableResumeTimer& operator=(const WaitableResumeTimer&) = delete;

    tasks::WakeSupport setAt(long long utcSecond, bool resumeSystem) override;
    void cancel() override;

private:
    void* timer_ = nullptr;
};

// The power plan's "Zeitgeber zur Aktivierung zulassen" for the current power
// source is "Deaktivieren"; false also when it cannot be read.
bool wakeTimersOffInPowerPlan();

}  // namespace platform
