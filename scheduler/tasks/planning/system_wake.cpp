/*
 * Keeps the resume timer at the first start a forecast finds from the next whole minute, cancels
 * it when off, inactive or with nothing due, and reports once when the system will not wake for
 * it.
 */
#include "tasks/planning/system_wake.h"

#include "tasks/time/local_time.h"
#include "tasks/planning/start_forecast.h"

namespace tasks {

void SystemWake::setEnabled(bool enabled) {
    enabled_ = enabled;
    recompute();
}

void SystemWake::recompute() {
    std::optional<long long> next;
    if (enabled_ && scheduler_.active()) {
        // From the next whole minute: the running one is checked by a planner that is awake.
        const long long nextMinute = (floorDiv(utcSecondOf(clock_.now()), 60) + 1) * 60;
        StartForecast forecast(scheduler_, clock_, nextMinute);
        if (const std::optional<PlannedStart> start = forecast.nextOfAll()) next = start->utcSecond;
    }
    if (!next) {
        if (planned_) timer_.cancel();
        planned_.reset();
        return;
    }
    planned_ = next;
    const WakeSupport support = timer_.setAt(*next, true);
    // Only the first answer other than Yes is reported; later ones keep the timer set silently.
    if (support == WakeSupport::Yes || reported_) return;
    reported_ = true;
    report_(cannotWakeText(support));
}

std::string cannotWakeText(WakeSupport support) {
    const std::string why = support == WakeSupport::TimersOff
                                ? "In den Energieoptionen von Windows sind Zeitgeber zur Aktivierung ausgeschaltet."
                                : "Windows unterstützt das Aufwecken auf diesem Computer nicht.";
    return "Der Computer kann für Aufgaben nicht aus dem Energiesparmodus geweckt werden. " + why +
           " Aufgaben starten, sobald der Computer wieder läuft.";
}

}  // namespace tasks
