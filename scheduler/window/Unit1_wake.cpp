// The planner asleep while nobody sees the window: one wake-up at the next
// minute in which a task can be due. And the option "Verpasste Aufgaben
// nachholen", which makes up what fell due while the program was not running.
#include "Unit1.h"

namespace {

// The wake may come this much late so the system can serve several timers at
// once; small beside the launch latency the planner keeps awake.
constexpr unsigned kWakeToleranceMs = 10;

}  // namespace

void TForm1::connectSleep() {
    wakeTimer.create(*this, {0, false, false, true, kWakeToleranceMs});
    wakeTimer.onTick = [this] { sleep_.woken(); };
    sleep_.setCheck([this](bool continuous) { makeUp_.check(continuous); });
    // Every change of the tasks or the activation: the next wake, and the record.
    scheduler_.setChangeListener([this] {
        sleep_.recompute();
        makeUp_.watchFromNow();
        recomputeSystemWake();
    });
    nachholen.onClick = [this] { nachholenClick(); };
    // The message only wakes the window: the failure is what the make-up left here, taken once.
    watchMessages([this](UINT message, WPARAM, LPARAM) {
        if (message != kMakeUpRecordFailed || makeUpError_.empty()) return;
        const std::string text = std::move(makeUpError_);
        makeUpError_.clear();
        application().reportError(text);
    });
    // From here on: the start-up sequence is done, the window shows next.
    sleepEvents_ = std::make_unique<platform::SleepEvents>(*this, sleep_, makeUp_);
}

void TForm1::nachholenClick() {
    if (showingStoredOptions_) return;
    makeUp_.switchedByUser(nachholen.checked());
    options_.write(Option::Nachholen, nachholen.checked());
}

void TForm1::applyMakeUpOption(bool on) {
    makeUp_.setEnabled(on);
    showStoredOption(nachholen, on);
}

// What fell due while the program was not running is made up once the list and
// the options are in: a list read late must not be taken for an empty one. A
// record held open by another program is reported and read again like the list.
void TForm1::startMakeUpWhenRead() {
    const auto ready = [this] { return optionsSettled_ && !scheduler_.defaultUnread(); };
    if (ready()) {
        application().runGuarded([this] {
            retries_.attempt([this] { makeUp_.startUp(); },
                             [this] {
                                 makeUp_.startUp();
                                 return true;
                             },
                             "Bis die Datei gelesen werden kann, startet keine Aufgabe; was fällig wird, "
                             "wird danach nachgeholt.");
        });
        return;
    }
    retries_.keepTrying([this, ready] {
        if (!ready()) return false;
        makeUp_.startUp();
        return true;
    });
}

void TForm1::makeUpRecordFailed(const std::string& text) {
    makeUpError_ = text;
    PostMessageW(hwnd(), kMakeUpRecordFailed, 0, 0);
}
