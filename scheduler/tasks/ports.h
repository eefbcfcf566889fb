#pragma once
// What the core needs from the outside world. The window layer gives the real
// clock, shell, timers and files; tests give fakes that drive whole days.
#include <optional>
#include <string>
#include <vector>

namespace tasks {

// A local date and time of day as numbers (month and day from 1).
struct LocalTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// One reading of the clock, formatted with the user's locale.
struct Moment {
    std::string date;   // short date format, e.g. 24.12.2008
    std::string time;   // long time format, e.g. 22:15:00
    char weekdayDigit;  // '1' = Sunday .. '7' = Saturday
    // The same reading as numbers, and how far local time was ahead of UTC then:
    // together they tell the passing of time from a change of the clock or zone.
    LocalTime local;
    int utcOffsetMinutes = 0;
};

// What the user's long time format writes between hours, minutes and seconds,
// and its AM and PM designators (a 24-hour format may have none).
struct TimeFormat {
    std::string separator = ":";
    std::string am, pm;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Moment now() = 0;
    // How stored times are read back; asked at every rebuild, so a changed format counts.
    virtual TimeFormat timeFormat() = 0;
    // A local time the clock did not show (a minute skipped by a jump), formatted
    // like a reading; its UTC offset is left 0.
    virtual Moment format(const LocalTime& when) = 0;
    // How far local time is ahead of UTC at a moment (UTC seconds since 1970),
    // by the rules of the user's time zone: when daylight saving time begins and ends.
    virtual int utcOffsetMinutesAt(long long utcSecond) = 0;
    // A date written in the user's short date format; none when the text is no such date.
    virtual std::optional<LocalTime> readDate(const std::string& shortDate) = 0;
};

// Why a task starts: at its minute, by the user's hand ("Jetzt starten"), or
// made up for a minute missed while the computer slept or the program was off.
enum class StartKind { Scheduled, ByHand, MadeUp };

// One start handed to the shell.
struct StartRequest {
    std::string file;
    std::string parameters;  // empty: no arguments
    std::string directory;   // empty: none
    // The reading of the clock that found the task due: the start is recorded
    // under that moment, however long the open takes.
    Moment requested;
    StartKind kind = StartKind::Scheduled;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens the file with the verb "open" without waiting for it.
    virtual void open(const StartRequest& start) = 0;
};

class Timer {
public:
    virtual ~Timer() = default;
    // Starting a running timer keeps its phase.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// Wakes the program at a moment: never before it, at most a little after it.
class WakeTimer {
public:
    virtual ~WakeTimer() = default;
    // Replaces the wake set before; `utcSecond` counts UTC seconds since 1970.
    virtual void wakeAt(long long utcSecond) = 0;
    virtual void cancel() = 0;
};

// How the file system names a file: its full path with long names, in one
// case, so that two names of one file (an 8.3 name, "..", "/" or another case)
// are the same text. Never fails: a name it cannot resolve is given as it is, in one case.
class PathNames {
public:
    virtual ~PathNames() = default;
    virtual std::string canonical(const std::string& path) = 0;
};

// Whole-file access to task lists; failures throw std::runtime_error with the system's text.
class ListFiles {
public:
    virtual ~ListFiles() = default;
    virtual bool exists(const std::string& path) = 0;
    virtual std::vector<std::string> read(const std::string& path) = 0;
    // Replaces the file in one step: a failed write leaves the old content.
    virtual void write(const std::string& path, const std::vector<std::string>& lines) = 0;
    // The same at a place the user chose: nothing else there is touched on the way.
    virtual void exportTo(const std::string& path, const std::vector<std::string>& lines) = 0;
    virtual void copy(const std::string& from, const std::string& to) = 0;
};

// The window side of the task list.
class ListView {
public:
    virtual ~ListView() = default;
    // Replaces the visible list with these rendered lines.
    virtual void showListLines(const std::vector<std::string>& lines) = 0;
    // The Yes/No question after an invalid list; true for Yes.
    virtual bool askRecreateList() = 0;
    // Ends the program once the handler in progress has completed.
    virtual void terminate() = 0;
};

}  // namespace tasks
