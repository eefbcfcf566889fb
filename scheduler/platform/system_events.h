#pragma once
// The system's messages about the clock and sleep, sorted in one place into what
// happened. The parts of the window that care react to these events, never to
// the messages, so that all of them see the same things happen.
#include <windows.h>

#include <functional>
#include <optional>

#include "form.h"

namespace platform {

enum class SystemEvent {
    TimeSet,        // the clock or the time zone was set
    ZoneOrFormats,  // the regional settings changed: the date and time formats, or the zone's rules
    Suspending,     // the computer is about to sleep
    // The computer woke. Windows says so once for every resume and, when a user is
    // there, once more: each reaction must be harmless the second time.
    Resumed,
};

// The event a message stands for; none for every other message.
std::optional<SystemEvent> systemEventOf(UINT message, WPARAM wParam);

// Calls `react` for each of these events among the messages `form` receives.
void watchSystemEvents(toolkit::Form& form, std::function<void(SystemEvent)> react);

}  // namespace platform
