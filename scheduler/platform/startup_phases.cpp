/*
 * Times start-up phases when an environment variable names an output path: the constructor notes
 * milliseconds since process creation, done adds each phase's duration from the performance
 * counter since the last mark, and finish writes the lines once. Without the variable every call
 * returns at once.
 */
#include "platform/startup_phases.h"

#include <windows.h>

#include <cstdio>

namespace platform {
namespace {

long long counterNow() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Milliseconds since the process was created, from the system's clock.
double millisecondsSinceProcessStart() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // FILETIME counts 100 ns units, so 10,000 of them make a millisecond.
    return double(ticks(now) - ticks(created)) / 10000.0;
}

}  // namespace

StartupPhases::StartupPhases() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ORVELTA_STARTUP_PHASES", path, MAX_PATH);
    // A path of MAX_PATH or more characters reports the needed size instead, so timing stays off.
    if (length == 0 || length >= MAX_PATH) return;
    path_ = path;
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart;
    char line[96];
    std::snprintf(line, sizeof line, "process start %.1f\n", millisecondsSinceProcessStart());
    lines_ = line;
    last_ = counterNow();
}

void StartupPhases::done(const char* phase) {
    if (path_.empty()) return;
    const long long now = counterNow();
    char line[96];
    std::snprintf(line, sizeof line, "%s %.1f\n", phase, 1000.0 * double(now - last_) / double(frequency_));
    lines_ += line;
    last_ = counterNow();  // the writing above is no phase's
}

void StartupPhases::finish(const char* phase) {
    if (path_.empty()) return;
    done(phase);
    if (FILE* file = _wfopen(path_.c_str(), L"wb")) {
        std::fwrite(lines_.data(), 1, lines_.size(), file);
        std::fclose(file);
    }
    // Clearing the path turns later done and finish calls into no-ops, so the file is written only
    // once.
    path_.clear();
}

}  // namespace platform
