#include "platform/sleep_events.h"

namespace platform {

SleepEvents::SleepEvents(toolkit::Form& form, tasks::PlannerSleep& sleep, tasks::MakeUp& makeUp)
    : form_(form), sleep_(sleep), makeUp_(makeUp) {
    form.watchMessages([this](UINT message, WPARAM, LPARAM) {
        if (message == WM_WINDOWPOSCHANGED) followVisibility();  // shown, hidden, minimised or restored
    });
    watchSystemEvents(form, [this](SystemEvent event) { react(event); });
}

void SleepEvents::react(SystemEvent event) {
    switch (event) {
    case SystemEvent::TimeSet:
        sleep_.clockChanged();
        // A clock set forward passes over minutes nobody missed.
        makeUp_.watchFromNow();
        break;
    case SystemEvent::ZoneOrFormats:  // the formats the tasks are compared in, the zone's rules
        sleep_.recompute();
        break;
    case SystemEvent::Suspending:
        makeUp_.suspending();
        break;
    case SystemEvent::Resumed:  // the second time for one resume finds nothing more to do
        makeUp_.resumed();
        sleep_.resumed();
        break;
    }
}

void SleepEvents::followVisibility() {
    if (form_.visible() && !IsIconic(form_.hwnd()))
        sleep_.awaken();
    else
        sleep_.sleep();
}

}  // namespace platform
