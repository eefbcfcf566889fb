// The main window and the clock: a changed time, time zone or a resume from
// sleep re-aligns the ticks at once; the clock line rests while nobody sees it.
#include "Unit1.h"

#include "platform/system_events.h"

void TForm1::watchClockAndVisibility() {
    watchMessages([this](UINT message, WPARAM, LPARAM) {
        if (message == WM_WINDOWPOSCHANGED) followVisibility();  // shown, hidden, minimised or restored
    });
    platform::watchSystemEvents(*this, [this](platform::SystemEvent event) {
        // A zone or format change shows the time differently; a resume finds the ticks late.
        if (event != platform::SystemEvent::Suspending) clockChanged();
    });
}

// Ticks aimed at the whole second of the old time would come at an odd moment
// of the new one; the planner and the clock line look just after the new second.
void TForm1::clockChanged() {
    Planer.realign();
    Timer.realign();
    showClock();
    requestStatus();
}

// Redrawing a clock line that is hidden or minimised costs a wake-up each
// second for nothing; it is brought up to date the moment it can be seen.
void TForm1::followVisibility() {
    const bool seen = visible() && !IsIconic(hwnd());
    if (seen && !Timer.running()) {
        showClock();
        Timer.start();
    } else if (!seen && Timer.running()) {
        Timer.stop();
    }
}
