#pragma once
// The launch history: one line per start, what it looks like, when the file is
// rotated, and what happens when it cannot be written.
#include <cstdint>
#include <functional>
#include <string>

#include "ports.h"

namespace tasks {

// A start as it ended: requested at `requested`, started or refused with the system's reason.
struct LaunchOutcome {
    Moment requested;
    std::string file;
    std::string parameters;
    bool started = false;
    std::string reason;  // the system's error text when not started
    StartKind kind = StartKind::Scheduled;
};

// "<date> <time> | gestartet | <path> | <parameters>", or "nicht gestartet: <reason>"
// in the second field; without a line end.
std::string historyLine(const LaunchOutcome& outcome);

// The history file never grows past this many bytes: an append that would cross
// it first moves the file aside to the backup and starts a new one.
constexpr std::uint64_t kHistoryLimit = 1024 * 1024;
bool rotateBeforeAppend(std::uint64_t currentBytes, std::uint64_t lineBytes);

// Appends one line (a line end is added) to the history; throws
// std::runtime_error with the system's text when the file cannot be written.
class HistoryFile {
public:
    virtual ~HistoryFile() = default;
    virtual void append(const std::string& line) = 0;
};

// Records every finished start. A history that cannot be written must never
// stop a start, and a message at every start would bury the user: the first
// failure of a run is reported, later ones only cost their line.
class LaunchHistory {
public:
    using Report = std::function<void(const std::string& text)>;
    LaunchHistory(HistoryFile& file, Report report) : file_(file), report_(std::move(report)) {}

    void record(const LaunchOutcome& outcome);

private:
    HistoryFile& file_;
    Report report_;
    bool reported_ = false;
};

}  // namespace tasks
