#pragma once
// The launch history: when the file is moved aside, and what happens when it
// cannot be moved or written.
#include <cstdint>
#include <functional>
#include <string>

#include "tasks/history/history_line.h"
#include "tasks/history/launch_outcome.h"

namespace tasks {

// The history file stays near this many bytes: an append that would cross it
// first moves the file aside to the backup and starts a new one.
constexpr std::uint64_t kHistoryLimit = 1024 * 1024;
bool rotateBeforeAppend(std::uint64_t currentBytes, std::uint64_t lineBytes);

// The history file. Failures throw std::runtime_error with the system's text.
class HistoryFile {
public:
    virtual ~HistoryFile() = default;
    // Moves the file to the backup (replacing an older one) when `line` would
    // carry it past the limit; does nothing otherwise.
    virtual void rotateFor(const std::string& line) = 0;
    // Appends one line; a line end is added.
    virtual void append(const std::string& line) = 0;
};

// Records every finished start. A history that cannot be written must never
// stop a start, and a message at every start would bury the user: each kind of
// failure is reported once per run. A history that cannot be moved aside still
// takes the line (the file grows past the limit) and is tried again at the
// next line; a line that cannot be written is lost, and later lines are tried.
class LaunchHistory {
public:
    using Report = std::function<void(const std::string& text)>;
    LaunchHistory(HistoryFile& file, Report report) : file_(file), report_(std::move(report)) {}

    void record(const LaunchOutcome& outcome);
    // A line of the program's own about something other than a start: "<date> <time> | <text>".
    void note(const Moment& when, const std::string& text);

private:
    void write(const std::string& line);
    void reportOnce(bool& reported, const std::string& text);

    HistoryFile& file_;
    Report report_;
    bool rotationReported_ = false;
    bool appendReported_ = false;
};

}  // namespace tasks
