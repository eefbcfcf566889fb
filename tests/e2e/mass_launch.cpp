/*
 * Measures how far a mass launch of probe tasks named "n1" to "n<count>" has come. massTasks
 * writes every such line due at one moment. massLaunchSoFar counts each task number's first probe
 * record as a start and any repeat as an extra. It matches history start and end lines by probe
 * path and task name. Every history line that matches no task, or repeats one already counted,
 * goes to otherLines.
 */
#include "mass_launch.h"

#include <algorithm>

#include "history_lines.h"
#include "probe_log.h"

namespace e2e {
namespace {

// The task number of "n<number>", or 0.
int taskNumber(const std::wstring& parameters, int count) {
    if (parameters.size() < 2 || parameters[0] != L'n') return 0;
    const int number = _wtoi(parameters.c_str() + 1);
    // The round trip rejects "n07", "n3x", "n0" and numbers above count: _wtoi reads "n07" as 7,
    // but "n7" differs from "n07", so the result is 0.
    return number >= 1 && number <= count && parameters == L"n" + std::to_wstring(number) ? number : 0;
}

}  // namespace

std::vector<std::wstring> massTasks(const ProgramFolder& folder, const LocalMoment& due, int count) {
    std::vector<std::wstring> lines;
    for (int task = 1; task <= count; ++task) lines.push_back(weekdayTask(folder.probe(), due, L"n" + std::to_wstring(task)));
    return lines;
}

MassLaunch massLaunchSoFar(const ProgramFolder& folder, int count) {
    MassLaunch result;
    // Indexed by task number from 1 to count; slot 0 is never counted.
    std::vector<int> probeRecords(count + 1, 0), historyRecords(count + 1, 0);
    for (const ProbeRecord& record : readProbeLog(folder.probeLog())) {
        const int task = record.arguments.size() == 1 ? taskNumber(record.arguments[0], count) : 0;
        if (task == 0) continue;
        if (probeRecords[task]++ == 0)
            ++result.probeStarts;
        else
            ++result.extraStarts;
        result.lastStartUtc = std::max(result.lastStartUtc, record.startedUtc);
    }
    const std::wstring started = L" | gestartet | " + folder.probe() + L" | ";
    std::vector<int> endRecords(count + 1, 0);
    for (const std::wstring& line : historyLines(folder)) {
        if (isEndLine(line)) {
            const std::size_t path = line.find(L" | " + folder.probe() + L" | ");
            const bool codeZero = line.find(L" | beendet | Code 0 nach ") != std::wstring::npos;
            // The 6 is the length of the two " | " around the probe path, so the substring begins
            // at the task name.
            const int task =
                path == std::wstring::npos ? 0 : taskNumber(line.substr(path + folder.probe().size() + 6), count);
            // An end line counts only with code 0 and only the first time for its task; repeats,
            // other codes and lines for other programs go to otherLines.
            if (task != 0 && codeZero && endRecords[task]++ == 0)
                ++result.endedInHistory;
            else
                ++result.otherLines;
            continue;
        }
        const std::size_t at = line.find(started);
        const int task = at == std::wstring::npos ? 0 : taskNumber(line.substr(at + started.size()), count);
        if (task != 0 && historyRecords[task]++ == 0)
            ++result.startedInHistory;
        else
            ++result.otherLines;
    }
    return result;
}

}  // namespace e2e
