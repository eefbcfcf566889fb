/*
 * Decides which launch outcomes the user is told about, and builds the texts for a message box and
 * a notification balloon. needsNotice() picks the outcomes. FailureNotices keeps the first waiting
 * text and counts the others by kind, handing out one box at a time until closed() is called.
 * FailureBatch collects one batch, and take() turns it into a single balloon.
 */
#include "tasks/history/failure_notices.h"

#include <algorithm>

#include "tasks/history/start_status.h"

namespace tasks {

std::string failureText(const LaunchOutcome& outcome) {
    // An end carries no reason text, so its line is built from the exit code and the running time.
    if (outcome.event == OutcomeEvent::End) return outcome.file + "\n" + endText(outcome.exitCode, outcome.runSeconds);
    return outcome.file + "\n" + outcome.reason;
}

bool needsNotice(const LaunchOutcome& outcome) {
    switch (outcome.event) {
    case OutcomeEvent::Start:
        return !outcome.started;
    case OutcomeEvent::End:
        return outcome.exitCode != 0;
    default:
        return false;  // the history tells; the open may still come back
    }
}

void FailureNotices::add(const std::string& text, bool ended) {
    // The first text is kept only when nothing of either kind waits, so it is the oldest failure
    // since the last box.
    if (waiting_ + endedWaiting_ == 0) {
        firstWaiting_ = text;
        firstEnded_ = ended;
    }
    ++(ended ? endedWaiting_ : waiting_);
}

void FailureNotices::add(const LaunchOutcome& outcome) {
    add(failureText(outcome), outcome.event == OutcomeEvent::End);
}

std::optional<std::string> FailureNotices::open() {
    if (boxOpen_ || waiting_ + endedWaiting_ == 0) return std::nullopt;
    std::string text = firstWaiting_;
    // The first one shown is either kind; the others are counted by theirs.
    const bool firstEnded = firstEnded_;
    // The shown failure is subtracted from its own kind only. For example, if the first is an end
    // and 2 failed starts and 3 ends wait, then more is 2 and moreEnded is 2.
    const int more = waiting_ - (firstEnded ? 0 : 1);
    const int moreEnded = endedWaiting_ - (firstEnded ? 1 : 0);
    if (more == 1) text += "\n\nEine weitere Aufgabe wurde nicht gestartet (siehe Protokoll.txt).";
    if (more > 1)
        text += "\n\n" + std::to_string(more) +
                " weitere Aufgaben wurden nicht gestartet (siehe Protokoll.txt).";
    if (moreEnded == 1) text += "\n\nEine weitere Aufgabe endete mit einem Fehlercode (siehe Protokoll.txt).";
    if (moreEnded > 1)
        text += "\n\n" + std::to_string(moreEnded) +
                " weitere Aufgaben endeten mit einem Fehlercode (siehe Protokoll.txt).";
    // firstEnded_ is not reset: the next add() overwrites it, because both counts are zero by
    // then.
    waiting_ = 0;
    endedWaiting_ = 0;
    firstWaiting_.clear();
    boxOpen_ = true;
    return text;
}

void FailureBatch::add(const LaunchOutcome& outcome) {
    add(failureText(outcome), outcome.event == OutcomeEvent::End);
}

std::optional<FailureBalloon> FailureBatch::take() {
    std::vector<Item> items;
    items.swap(items_);
    if (items.empty()) return std::nullopt;
    if (items.size() == 1)
        return FailureBalloon{items.front().ended ? "Aufgabe mit Fehler beendet" : "Aufgabe nicht gestartet",
                              items.front().text};
    // For example, 3 items with one ended give failed 2 and ended 1, which reads "2 Aufgaben
    // konnten nicht gestartet werden, 1 endete mit einem Fehlercode".
    const auto ended = static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [](const Item& item) { return item.ended; }));
    const std::size_t failed = items.size() - ended;
    if (ended == 0)
        return FailureBalloon{"Aufgaben nicht gestartet",
                              std::to_string(failed) + " Aufgaben konnten nicht gestartet werden"};
    if (failed == 0)
        return FailureBalloon{"Aufgaben mit Fehler beendet",
                              std::to_string(ended) + " Aufgaben endeten mit einem Fehlercode"};
    return FailureBalloon{"Aufgaben mit Fehlern",
                          std::to_string(failed) + (failed == 1 ? " Aufgabe konnte" : " Aufgaben konnten") +
                              " nicht gestartet werden, " + std::to_string(ended) +
                              (ended == 1 ? " endete" : " endeten") + " mit einem Fehlercode"};
}

}  // namespace tasks
