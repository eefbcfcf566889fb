#pragma once
// The guard against a second scheduler: a named semaphore that lives as long as the process.
#include <string>

namespace toolkit {

class SingleInstanceSemaphore {
public:
    // Creates the semaphore `name` (initial count 0, maximum 1, default security).
    // When it already existed the handle is closed at once; when it cannot be
    // created at all, that counts as no other instance.
    explicit SingleInstanceSemaphore(const std::string& name);
    SingleInstanceSemaphore(const SingleInstanceSemaphore&) = delete;
    SingleInstanceSemaphore& operator=(const SingleInstanceSemaphore&) = delete;
    ~SingleInstanceSemaphore();

    bool anotherInstanceRunning() const { return existed_; }

private:
    void* handle_ = nullptr;
    bool existed_ = false;
};

}  // namespace toolkit
