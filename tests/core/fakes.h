#pragma once
// Fakes for the core's ports: a settable clock with German formats, a recording
// shell, timers that only remember their state, in-memory files and a scripted view.
#include <cstdio>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tasks/ports.h"
#include "tasks/task_scheduler.h"

namespace fakes {

// Seconds since 1970-01-01 00:00 in local time; formats as dd.MM.yyyy and HH:mm:ss.
class FakeClock : public tasks::Clock {
public:
    long long seconds = 0;

    // A civil date and time; the clock starts there.
    void set(int year, int month, int day, int hour, int minute, int second) {
        seconds = daysFromCivil(year, month, day) * 86400LL + hour * 3600 + minute * 60 + second;
    }

    tasks::Moment now() override {
        const long long days = seconds / 86400;
        const int secondOfDay = static_cast<int>(seconds % 86400);
        int year, month, day;
        civilFromDays(days, year, month, day);
        char date[16], time[16];
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", day, month, year);
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60,
                      secondOfDay % 60);
        // 1970-01-01 was a Thursday, digit 5 (1 = Sunday).
        const char weekday = static_cast<char>('1' + (days + 4) % 7);
        return {date, time, weekday};
    }

private:
    static long long daysFromCivil(int y, int m, int d) {
        y -= m <= 2;
        const long long era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<long long>(doe) - 719468;
    }
    static void civilFromDays(long long z, int& y, int& m, int& d) {
        z += 719468;
        const long long era = (z >= 0 ? z : z - 146096) / 146097;
        const unsigned doe = static_cast<unsigned>(z - era * 146097);
        const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const unsigned mp = (5 * doy + 2) / 153;
        d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        y = static_cast<int>(yoe + era * 400 + (m <= 2));
    }
};

struct Launch {
    std::string when;  // "dd.MM.yyyy HH:mm:ss"
    std::string file, parameters, directory;
};

class FakeShell : public tasks::Shell {
public:
    std::vector<Launch> launches;
    void open(const std::string& file, const std::string& parameters,
              const std::string& directory, const tasks::Moment& requested) override {
        launches.push_back({requested.date + " " + requested.time, file, parameters, directory});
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
    std::string failWritesTo;  // a path whose writes fail

    bool exists(const std::string& path) override { return files.count(path) != 0; }
    std::vector<std::string> read(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) throw std::runtime_error("Das System kann die Datei nicht finden.");
        return it->second;
    }
    void write(const std::string& path, const std::vector<std::string>& lines) override {
        if (path == failWritesTo) throw std::runtime_error("Zugriff verweigert");
        files[path] = lines;
    }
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

    Rig() { view.planer = &planer; }

    // Start-up as the main window does it: load, arm every slot.
    void startWith(const std::vector<std::string>& lines) {
        files.files[kListPath] = lines;
        scheduler.loadDefaultAtStartup();
        scheduler.armAll();
    }

    // One second: both timers tick if they run, then the clock moves on.
    void second() {
        if (planer.running()) scheduler.planerTick();
        if (aktivierer.running()) scheduler.aktiviererTick();
        ++clock.seconds;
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
