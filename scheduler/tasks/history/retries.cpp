#include "tasks/history/retries.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace tasks {

void Retries::attempt(const std::function<void()>& first, std::function<bool()> again,
                      const std::string& meanwhile) {
    try {
        first();
    } catch (const std::exception& error) {
        keepTrying(std::move(again));
        throw std::runtime_error(std::string(error.what()) + "\n" + meanwhile);
    } catch (...) {
        keepTrying(std::move(again));
        throw;
    }
}

void Retries::keepTrying(std::function<bool()> again) {
    waiting_.push_back(std::move(again));
    timer_.start();
}

void Retries::tick() noexcept {
    // An attempt may add another one (or show a question whose loop runs other
    // handlers): the list is taken out while it runs.
    std::vector<std::function<bool()>> trying;
    trying.swap(waiting_);
    for (std::function<bool()>& again : trying) {
        bool done = false;
        try {
            done = again();
        } catch (...) {
            // Reported with the first failure; the next tick tries again.
        }
        if (!done) waiting_.push_back(std::move(again));
    }
    if (waiting_.empty()) timer_.stop();
}

}  // namespace tasks
