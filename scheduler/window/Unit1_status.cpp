// The status line under the list and the second line of the icon's tip: when
// tasks start next and how they started last. Every change that can move a
// start (the list, the selection, the activation, a start, the clock) asks for
// them anew; in between they are recomputed when the core says they change.
#include "Unit1.h"

#include "tasks/history/start_status.h"

namespace {

const char kTipTitle[] = "Orvelta Scheduler";

}  // namespace

void TForm1::connectStatus() {
    // Not running until asked: the first request comes with the list or right after start-up.
    StatusTimer.create(*this, {0, false, false});
    StatusTimer.onTick = [this] { StatusTimerTimer(); };
    requestStatus();
}

// The results of earlier runs, from what they wrote: the moved-aside history first, it is older.
// A history another program holds open (a backup tool) is only a help for the status line:
// without it the line goes without the last results, and nothing holds up the start.
void TForm1::readLastResults() {
    for (const std::string* path : {&historyBackupPath_, &historyPath_}) {
        try {
            if (files_.exists(*path)) lastResults_.readBack(files_.read(*path));
        } catch (const std::exception&) {
            // The starts of this run are still recorded and shown; the history itself is untouched.
        }
    }
    requestStatus();
}

// Several changes in one command (a rebuild, then the selection) make one update,
// once the command has finished and the core is done with it.
void TForm1::requestStatus() { StatusTimer.startIn(0); }

void TForm1::StatusTimerTimer() {
    phases_.done("until-status-check");
    const tasks::Moment now = clock_.now();
    const long long nowUtc = tasks::utcSecondOf(now);
    const tasks::StartStatus status = tasks::describeStarts(scheduler_, lastResults_, clock_, nowUtc, &running_);
    Statuszeile.setText(status.line);
    TrayIcon.setTip(std::string(kTipTitle) + "\n" + status.tipLine);
    phases_.finish("status-line");
    // Just after the moment, so that the minute that ends then has ended.
    const long long seconds = std::max(0LL, status.refreshUtc - nowUtc);
    StatusTimer.startIn(static_cast<unsigned>(std::min(seconds, 86400LL * 2) * 1000 + 200));
}
