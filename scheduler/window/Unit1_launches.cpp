// Finished starts: every outcome goes into Protokoll.txt, and a failed start is
// shown to the user, never inside the planner tick that requested it.
#include "Unit1.h"

#include "tasks/list/task_line.h"

namespace {

// Starts that fail together make one balloon: it waits this long after the first,
// and again while starts are still in the shell, but at most this many times, so
// that an open that hangs or a long queue does not hold it back.
constexpr unsigned kBalloonBatchMs = 1000;
constexpr int kBalloonWaits = 5;

}  // namespace

void TForm1::connectLaunches() {
    balloonTimer_.create(*this, {kBalloonBatchMs, false, false, true});
    balloonTimer_.onTick = [this] { showFailureBalloon(); };
    shell_.setWindow(hwnd());
    historyOpener_.setWindow(hwnd());
    // The messages carry nothing: whatever finished waits in the workers' queue.
    watchMessages([this](UINT message, WPARAM, LPARAM) {
        if (message == kLaunchFinished) launchesFinished();
        if (message == kHistoryOpened)
            for (const tasks::LaunchOutcome& outcome : historyOpener_.takeFinished()) historyOpened(outcome);
    });
}

// Every outcome is in the history before a box about one of them waits for the user.
void TForm1::launchesFinished() {
    for (const tasks::LaunchOutcome& outcome : shell_.takeFinished()) launchFinished(outcome);
    showFailureBoxes();
}

void TForm1::launchFinished(const tasks::LaunchOutcome& outcome) {
    recordLaunch(outcome);
    // A process that ended with an error code is told like a start that failed.
    if (!tasks::needsNotice(outcome)) return;
    if (TrayIcon.present()) {
        if (failureBatch_.empty()) balloonTimer_.startIn(kBalloonBatchMs);
        failureBatch_.add(outcome);
        return;
    }
    // Minimised without the icon, nobody would see a box; the history holds the failure.
    if (!visible() || IsIconic(hwnd())) return;
    failureNotices_.add(outcome);
}

void TForm1::recordLaunch(const tasks::LaunchOutcome& outcome) {
    startResults_.record(outcome);
    makeUp_.recorded(outcome);
    running_.finished(outcome);
}

// Planer stops and nothing new goes to the shell; what is in it is given a
// moment to come back, and what waited is recorded as not started. Only then is
// the make-up's record written: it must not say "seen to" before the history does.
void TForm1::stopLaunches(const std::string& reason) {
    if (launchesStopped_) return;
    launchesStopped_ = true;
    for (toolkit::Timer* timer : {&Planer, &Aktivierer, &wakeTimer, &retryTimer_}) timer->stop();
    constexpr unsigned kShellMoment = 2000;
    shell_.stop(reason, kShellMoment);
    for (const tasks::LaunchOutcome& outcome : shell_.takeFinished()) recordLaunch(outcome);
    makeUp_.watchFromNow();
}

void TForm1::showFailureBalloon() {
    if (shell_.busy() && ++balloonWaits_ < kBalloonWaits) {
        balloonTimer_.startIn(kBalloonBatchMs);
        return;
    }
    balloonWaits_ = 0;
    const std::optional<tasks::FailureBalloon> balloon = failureBatch_.take();
    if (balloon && TrayIcon.present()) TrayIcon.showBalloon(balloon->title, balloon->text);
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

// A click on the balloon: Protokoll.txt in whatever the shell opens text files with.
void TForm1::openHistory() {
    historyOpener_.open({historyPath_, "", tasks::workingDirectory(historyPath_), clock_.now()});
}

void TForm1::historyOpened(const tasks::LaunchOutcome& outcome) {
    if (!outcome.started)
        application().reportError("Die Datei '" + outcome.file + "' kann nicht geöffnet werden: " + outcome.reason);
}
