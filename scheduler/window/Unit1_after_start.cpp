// What happens after a start: the options "Nicht erneut starten, solange die
// Aufgabe läuft" and "Computer für Aufgaben aufwecken". The wake timer follows
// the same events as the sleeping planner: the tasks, the activation, the clock,
// the time zone and a resume, and it is set anew once its minute has passed.
#include "Unit1.h"

#include "platform/system_events.h"
#include "tasks/history/start_status.h"

namespace {

// A timer's longest one-shot wait; past it the wake is recomputed all the same.
constexpr long long kLongestRenewMs = 24LL * 3600 * 1000;

}  // namespace

void TForm1::connectAfterStart() {
    systemWakeRenew_.create(*this, {0, false, false});
    systemWakeRenew_.onTick = [this] { recomputeSystemWake(); };
    nichtDoppelt.onClick = [this] { nichtDoppeltClick(); };
    aufwecken.onClick = [this] { aufweckenClick(); };
    // Set before a suspend, the wake stands; everything else may move it.
    platform::watchSystemEvents(*this, [this](platform::SystemEvent event) {
        if (event != platform::SystemEvent::Suspending) recomputeSystemWake();
    });
}

void TForm1::applyAfterStartOptions(const StoredOptions& options) {
    singleCopy_.setEnabled(options.singleCopy);
    showStoredOption(nichtDoppelt, options.singleCopy);
    showStoredOption(aufwecken, options.wakeComputer);
    systemWake_.setEnabled(options.wakeComputer);
    recomputeSystemWake();
}

void TForm1::nichtDoppeltClick() {
    if (showingStoredOptions_) return;
    singleCopy_.setEnabled(nichtDoppelt.checked());
    options_.write(Option::NichtDoppelt, nichtDoppelt.checked());
}

void TForm1::aufweckenClick() {
    if (showingStoredOptions_) return;
    systemWake_.setEnabled(aufwecken.checked());
    recomputeSystemWake();
    options_.write(Option::Aufwecken, aufwecken.checked());
}

// Once the program stops starting tasks, nothing is woken for them either.
void TForm1::recomputeSystemWake() {
    systemWakeRenew_.stop();
    if (launchesStopped_) {
        systemWake_.setEnabled(false);
        return;
    }
    systemWake_.recompute();
    const std::optional<long long> planned = systemWake_.planned();
    if (!planned) return;
    const long long untilMinuteEnds = (*planned + 60 - tasks::utcSecondOf(clock_.now())) * 1000;
    systemWakeRenew_.startIn(static_cast<unsigned>(std::clamp(untilMinuteEnds, 1000LL, kLongestRenewMs)));
}

// Said once a run, in the history and in a box like the program's other reports.
void TForm1::cannotWake(const std::string& text) {
    history_.note(clock_.now(), text);
    application().reportError(text);
}

// "Jetzt starten" of a task that still runs, with the option on: only when the user says so.
bool TForm1::askStartWhileRunning() {
    const std::optional<std::size_t> selected = scheduler_.selection();
    if (!singleCopy_.enabled() || !selected || *selected + 1 >= scheduler_.table().size()) return true;
    const tasks::TaskFields& task = scheduler_.table()[*selected + 1];
    const std::optional<tasks::Moment> since = running_.since(task.path, task.parameters);
    if (!since) return true;
    return toolkit::askYesNo(hwnd(),
                             "Die Aufgabe " + tasks::runningText(*since, clock_.now()) +
                                 ". Trotzdem jetzt noch einmal starten?",
                             application().title());
}
