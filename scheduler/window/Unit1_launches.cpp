// Finished starts: every outcome goes into Protokoll.txt, and a failed start is
// shown to the user, never inside the planner tick that requested it.
#include "Unit1.h"

void TForm1::connectLaunches() {
    watchMessages([this](UINT message, WPARAM, LPARAM lParam) {
        if (message == kLaunchFinished) launchFinished(*toolkit::takeLaunchOutcome(lParam));
    });
}

void TForm1::launchFinished(const tasks::LaunchOutcome& outcome) {
    history_.record(outcome);
    if (outcome.started) return;
    // Hidden or minimised, nobody would see a box; the history holds the failure.
    if (!visible() || IsIconic(hwnd())) return;
    failureNotices_.add(tasks::failureText(outcome));
    showFailureBoxes();
}

// The box waits for the user while ticks, starts and further outcomes go on in
// its message loop; those outcomes wait for the next box instead of adding one.
void TForm1::showFailureBoxes() {
    while (const std::optional<std::string> text = failureNotices_.open()) {
        // Closed also when the box fails, or no box would ever open again this run.
        struct Closed {
            tasks::FailureNotices& notices;
            ~Closed() { notices.closed(); }
        } closed{failureNotices_};
        toolkit::showMessage(hwnd(), *text, application().title());
    }
}
