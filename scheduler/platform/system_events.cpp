#include "platform/system_events.h"

#include <utility>

namespace platform {

std::optional<SystemEvent> systemEventOf(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_TIMECHANGE:
        return SystemEvent::TimeSet;
    case WM_SETTINGCHANGE:
        return SystemEvent::ZoneOrFormats;
    case WM_POWERBROADCAST:
        switch (wParam) {
        case PBT_APMSUSPEND:
            return SystemEvent::Suspending;
        // AUTOMATIC comes on every resume; SUSPEND after it when a user is there;
        // CRITICAL after a sleep forced by a flat battery, with no warning before it.
        // Acting on any of them is needed: one may be the only one that comes.
        case PBT_APMRESUMEAUTOMATIC:
        case PBT_APMRESUMESUSPEND:
        case PBT_APMRESUMECRITICAL:
            return SystemEvent::Resumed;
        default:
            return std::nullopt;  // battery and power-source news: nothing for the clock
        }
    default:
        return std::nullopt;
    }
}

void watchSystemEvents(toolkit::Form& form, std::function<void(SystemEvent)> react) {
    form.watchMessages([react = std::move(react)](UINT message, WPARAM wParam, LPARAM) {
        if (const std::optional<SystemEvent> event = systemEventOf(message, wParam)) react(*event);
    });
}

}  // namespace platform
