#pragma once
// Fakes for the core's ports: a settable clock with German formats, a recording
// shell, timers that only remember their state, in-memory files and a scripted view.
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tasks/history/launch_history.h"
#include "tasks/time/local_time.h"
#include "tasks/ports.h"
#include "tasks/planning/task_scheduler.h"

namespace fakes {

// A clock in a time zone: UTC seconds since 1970 and the zone's offset, either
// fixed or that of Germany with its daylight saving time. Formats dates as
// dd.MM.yyyy and times as HH:mm:ss, or as h:mm:ss tt when the time format has
// designators (en-US).
class FakeClock : public tasks::Clock {
public:
    long long utc = 0;
    bool germanZone = false;  // else the fixed offset below
    int fixedOffsetMinutes = 0;
    tasks::TimeFormat longTime;  // German by default

    tasks::TimeFormat timeFormat() override { return longTime; }
    bool dottedTime = false;  // times as H.mm.ss, as some locales write them

    int offsetMinutes() const { return offsetAt(utc); }
    int offsetAt(long long when) const {
        if (!germanZone) return fixedOffsetMinutes;
        // Summer time from 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday of October.
        int year, month, day;
        tasks::civilFromDays(tasks::floorDiv(when, 86400), year, month, day);
        const long long begins = lastSunday(year, 3) * 86400 + 3600;
        const long long ends = lastSunday(year, 10) * 86400 + 3600;
        return when >= begins && when < ends ? 120 : 60;
    }
    int utcOffsetMinutesAt(long long when) override {
        ++offsetQuestions;
        return offsetAt(when);
    }
    int offsetQuestions = 0;

    // Sets the clock to a local date and time (the first of two when the hour repeats).
    void set(int year, int month, int day, int hour, int minute, int second) {
        const long long local = tasks::daysFromCivil(year, month, day) * 86400LL + hour * 3600 + minute * 60 + second;
        utc = local - 3 * 3600;  // before the wanted moment whatever the offset
        utc = local - offsetMinutes() * 60LL;
        utc = local - offsetMinutes() * 60LL;
    }
    void setUtc(int year, int month, int day, int hour, int minute, int second) {
        utc = tasks::daysFromCivil(year, month, day) * 86400LL + hour * 3600 + minute * 60 + second;
    }

    tasks::Moment now() override {
        const long long local = utc + offsetMinutes() * 60LL;
        tasks::LocalTime when{};
        tasks::civilFromDays(tasks::floorDiv(local, 86400), when.year, when.month, when.day);
        const long long secondOfDay = local - tasks::floorDiv(local, 86400) * 86400;
        when.hour = static_cast<int>(secondOfDay / 3600);
        when.minute = static_cast<int>(secondOfDay / 60 % 60);
        when.second = static_cast<int>(secondOfDay % 60);
        tasks::Moment moment = format(when);
        moment.utcOffsetMinutes = offsetMinutes();
        return moment;
    }

    tasks::Moment format(const tasks::LocalTime& when) override {
        char date[32], time[64];
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", when.day, when.month, when.year);
        if (!longTime.am.empty()) {
            const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
            std::snprintf(time, sizeof time, "%d:%02d:%02d %s", hour12, when.minute, when.second,
                          (when.hour < 12 ? longTime.am : longTime.pm).c_str());
        } else {
            std::snprintf(time, sizeof time, dottedTime ? "%d.%02d.%02d" : "%02d:%02d:%02d", when.hour,
                          when.minute, when.second);
        }
        const char weekday = tasks::weekdayDigitOfDay(tasks::daysFromCivil(when.year, when.month, when.day));
        return {date, time, weekday, when, 0};
    }

    // dd.MM.yyyy, the way format() writes it, or none.
    std::optional<tasks::LocalTime> readDate(const std::string& text) override {
        tasks::LocalTime when{};
        char end = 0;
        if (text.size() != 10 || std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &when.day, &when.month, &when.year, &end) != 3)
            return std::nullopt;
        if (when.month < 1 || when.month > 12 || when.day < 1) return std::nullopt;
        int y, m, d;
        tasks::civilFromDays(tasks::daysFromCivil(when.year, when.month, when.day), y, m, d);
        if (d != when.day) return std::nullopt;  // 31.04. and the like
        return when;
    }

private:
    static long long lastSunday(int year, int month) {
        const long long last = tasks::daysFromCivil(year, month, 31);
        return last - (tasks::weekdayDigitOfDay(last) - '1');
    }
};

struct Launch {
    std::string when;  // "dd.MM.yyyy HH:mm:ss"
    std::string file, parameters, directory;
    long long utc = 0;  // UTC second of the reading that found the task due
    tasks::StartKind kind = tasks::StartKind::Scheduled;
};

class FakeShell : public tasks::Shell {
public:
    std::vector<Launch> launches;
    std::function<void()> onOpen;  // called as the shell gets a start
    void open(const tasks::StartRequest& start) override {
        if (onOpen) onOpen();
        launches.push_back({start.requested.date + " " + start.requested.time, start.file,
                            start.parameters, start.directory,
                            tasks::localSecond(start.requested.local) - start.requested.utcOffsetMinutes * 60LL,
                            start.kind});
    }
};

class FakeTimer : public tasks::Timer {
public:
    bool on = true;  // every timer runs from start-up
    void start() override { on = true; }
    void stop() override { on = false; }
    bool running() const override { return on; }
};

class FakeFiles : public tasks::ListFiles {
public:
    std::map<std::string, std::vector<std::string>> files;
    std::map<std::string, int> writes;  // successful writes per path
    std::string failWritesTo;  // a path whose writes fail
    std::string lockedPath;    // a path another program holds open: it cannot be read

    bool exists(const std::string& path) override { return files.count(path) != 0; }
    std::vector<std::string> read(const std::string& path) override {
        if (path == lockedPath) throw std::runtime_error("Die Datei wird von einem anderen Prozess verwendet.");
        auto it = files.find(path);
        if (it == files.end()) throw std::runtime_error("Das System kann die Datei nicht finden.");
        return it->second;
    }
    void write(const std::string& path, const std::vector<std::string>& lines) override {
        if (path == failWritesTo) throw std::runtime_error("Zugriff verweigert");
        files[path] = lines;
        ++writes[path];
    }
    void exportTo(const std::string& path, const std::vector<std::string>& lines) override { write(path, lines); }
    void copy(const std::string& from, const std::string& to) override { files[to] = read(from); }
};

class FakeView : public tasks::ListView {
public:
    std::vector<std::string> shown;
    bool keepShown = true;  // benchmarks measure the rebuild, not this copy
    std::deque<bool> answers;  // scripted replies to the recovery question
    int questions = 0;
    bool planerRunningAtQuestion = true;
    bool terminated = false;
    const tasks::Timer* planer = nullptr;

    void showListLines(const std::vector<std::string>& lines) override {
        if (keepShown) shown = lines;
    }
    bool askRecreateList() override {
        ++questions;
        if (planer) planerRunningAtQuestion = planer->running();
        if (answers.empty()) throw std::logic_error("unexpected recovery question");
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void terminate() override { terminated = true; }
};

// File names as Windows resolves them, for paths on a drive: "/" is "\\", "."
// and ".." segments go, an 8.3 name becomes its long name, and all is in upper case.
class FakePathNames : public tasks::PathNames {
public:
    std::map<std::string, std::string> longNames;  // an 8.3 name, in upper case, and the long name it stands for

    std::string canonical(const std::string& path) override {
        std::vector<std::string> parts;
        std::string part;
        const auto take = [&] {
            for (char& c : part) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            if (part == "..") {
                if (parts.size() > 1) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                const auto found = longNames.find(part);
                parts.push_back(found == longNames.end() ? part : upper(found->second));
            }
            part.clear();
        };
        for (const char c : path) {
            if (c == '\\' || c == '/')
                take();
            else
                part += c;
        }
        take();
        std::string joined;
        for (const std::string& p : parts) joined += (joined.empty() ? "" : "\\") + p;
        return joined;
    }

private:
    static std::string upper(std::string text) {
        for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return text;
    }
};

// A history file in memory that never fails.
class MemoryHistory : public tasks::HistoryFile {
public:
    std::vector<std::string> lines;
    void rotateFor(const std::string&) override {}
    void append(const std::string& line) override { lines.push_back(line); }
};

// The history as one of the fake files, where what reads files back finds it.
class FilesHistory : public tasks::HistoryFile {
public:
    FilesHistory(FakeFiles& files, std::string path) : files_(files), path_(std::move(path)) {}
    void rotateFor(const std::string&) override {}
    void append(const std::string& line) override { files_.files[path_].push_back(line); }

private:
    FakeFiles& files_;
    std::string path_;
};

inline const std::string kListPath = "C:\\Planer\\Aufgabenliste.txt";
inline const std::string kBackupPath = "C:\\Planer\\Aufgabenliste.bak";

// A scheduler wired to fakes, with a clock that can run whole minutes and days.
struct Rig {
    FakeClock clock;
    FakeShell shell;
    FakeTimer planer, aktivierer;
    FakeFiles files;
    FakeView view;
    tasks::TaskScheduler scheduler{{clock, shell, planer, aktivierer, files, view},
                                   {kListPath, kBackupPath}};
    // The retries' timer ticks every `retrySeconds` while it runs.
    FakeTimer retryTimer;
    tasks::Retries retries{retryTimer};
    int retrySeconds = 5;

    Rig() {
        view.planer = &planer;
        retryTimer.on = false;
    }

    // Start-up as the main window does it: load, arm every slot.
    void startWith(const std::vector<std::string>& lines) {
        files.files[kListPath] = lines;
        scheduler.loadDefaultAtStartup(retries);
        scheduler.armAll();
    }

    // One second: the timers tick if they run, then the clock moves on.
    void second() {
        if (planer.running()) scheduler.planerTick();
        if (aktivierer.running()) scheduler.aktiviererTick();
        if (retryTimer.running() && clock.utc % retrySeconds == 0) retries.tick();
        ++clock.utc;
    }
    void run(long long seconds) {
        for (long long i = 0; i < seconds; ++i) second();
    }

    std::vector<std::string> launchTimes() const {
        std::vector<std::string> times;
        for (const Launch& l : shell.launches) times.push_back(l.when + " " + l.file);
        return times;
    }
};

}  // namespace fakes
