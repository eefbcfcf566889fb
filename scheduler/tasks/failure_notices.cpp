/*
 * Builds the text shown for a failed start and holds failures back so that only one message box is
 * open at a time. add() keeps the first text and counts the rest, and open() returns a summary and
 * marks a box open until closed() is called.
 */
#include "failure_notices.h"

namespace tasks {

std::string failureText(const LaunchOutcome& outcome) {
    return outcome.file + "\n" + outcome.reason;
}

void FailureNotices::add(const std::string& text) {
    // The post-increment tests the count before raising it, so only the first failure since the
    // last box keeps its text; later ones only add to the count.
    if (waiting_++ == 0) firstWaiting_ = text;
}

std::optional<std::string> FailureNotices::open() {
    if (boxOpen_ || waiting_ == 0) return std::nullopt;
    std::string text = firstWaiting_;
    const int more = waiting_ - 1;
    if (more == 1) text += "\n\nEine weitere Aufgabe wurde nicht gestartet (siehe Protokoll.txt).";
    if (more > 1)
        text += "\n\n" + std::to_string(more) +
                " weitere Aufgaben wurden nicht gestartet (siehe Protokoll.txt).";
    waiting_ = 0;
    firstWaiting_.clear();
    boxOpen_ = true;
    return text;
}

std::optional<FailureBalloon> FailureBatch::take() {
    std::vector<std::string> texts;
    texts.swap(texts_);
    if (texts.empty()) return std::nullopt;
    if (texts.size() == 1) return FailureBalloon{"Aufgabe nicht gestartet", texts.front()};
    return FailureBalloon{"Aufgaben nicht gestartet",
                          std::to_string(texts.size()) + " Aufgaben konnten nicht gestartet werden"};
}

}  // namespace tasks
