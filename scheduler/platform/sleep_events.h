#pragma once
// The window's messages that change when the sleeping planner must wake: the
// window seen or not, the clock or the time zone set, suspend and resume. Each
// goes to the planner's sleep and to the make-up of missed tasks. The end of the
// program is the window's: the make-up's record follows the last history lines.
#include <windows.h>

#include "form.h"
#include "platform/system_events.h"
#include "tasks/make_up/make_up.h"
#include "tasks/planning/planner_sleep.h"

namespace platform {

class SleepEvents {
public:
    // Watches `form`, the window whose visibility decides: asleep while it is hidden or minimised.
    SleepEvents(toolkit::Form& form, tasks::PlannerSleep& sleep, tasks::MakeUp& makeUp);

private:
    void react(SystemEvent event);
    void followVisibility();

    toolkit::Form& form_;
    tasks::PlannerSleep& sleep_;
    tasks::MakeUp& makeUp_;
};

}  // namespace platform
