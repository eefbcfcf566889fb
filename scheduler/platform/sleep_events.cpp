#include "platform/sleep_events.h"

namespace platform {

SleepEvents::SleepEvents(toolkit::Form& form, tasks::PlannerSleep& sleep, tasks::MakeUp& makeUp)
    : form_(form), sleep_(sleep), makeUp_(makeUp) {
    form.watchMessages([this](UINT message, WPARAM wParam, LPARAM lParam) { this->message(message, wParam, lParam); });
}

void SleepEvents::message(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_WINDOWPOSCHANGED:  // shown, hidden, minimised or restored
        followVisibility();
        break;
    case WM_TIMECHANGE:  // the time or the time zone was set
        sleep_.clockChanged();
        // A clock set forward passes over minutes nobody missed.
        makeUp_.watchFromNow();
        break;
    case WM_SETTINGCHANGE:  // the date and time formats the tasks are compared in
        sleep_.recompute();
        break;
    case WM_POWERBROADCAST:
        // Sent before a suspend, and (always) on the resume from it.
        if (wParam == PBT_APMSUSPEND) makeUp_.suspending();
        if (wParam == PBT_APMRESUMEAUTOMATIC) {
            makeUp_.resumed();
            sleep_.resumed();
        }
        break;
    default:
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
