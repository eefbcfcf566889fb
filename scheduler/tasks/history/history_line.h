#pragma once
// One line of the launch history, written and read back. The history is a log
// for the user first; the program reads it back only to show each task's last
// result, so a line keeps whatever it can of a start and never breaks the parse.
#include <optional>
#include <string>
#include <string_view>

#include "tasks/history/launch_outcome.h"

namespace tasks {

// What a history line holds of a start.
struct HistoryEntry {
    std::string date;  // the requested moment's date and time as the locale wrote them
    std::string time;
    StartKind kind = StartKind::Scheduled;
    bool started = false;
    std::string reason;  // empty when started
    std::string file;
    std::string parameters;
    // A line about the process a start gave ("beendet"), or about an open that
    // has not come back ("keine Antwort"); the moment is the start's.
    OutcomeEvent event = OutcomeEvent::Start;
    unsigned long exitCode = 0;
    long long runSeconds = 0;

    bool operator==(const HistoryEntry& other) const;
    bool operator!=(const HistoryEntry& other) const { return !(*this == other); }
};

// What a line can hold of `outcome`: every field on one line (a run of line
// breaks becomes one space), no "|" in the fields before the parameters (it
// becomes "/"; a path never has one), and no reason for a started task.
HistoryEntry historyEntryOf(const LaunchOutcome& outcome);

// The start a line of a start tells of, as an outcome that gives the same line again.
LaunchOutcome outcomeOf(const HistoryEntry& entry);

// "<date> <time> | gestartet | <path> | <parameters>", or "nicht gestartet: <reason>"
// in the second field; without a line end. A start by hand or a made-up start
// has a marker field after the time ("von Hand", "nachgeholt"); a scheduled
// start has none, as in lines written before the marker existed. The end of a
// started process is a line under its start's moment with the marker "beendet"
// and the result "Code <exit code> nach <H:MM:SS>"; an open that has not come
// back has the marker "keine Antwort" and says how long it was waited for.
std::string historyLine(const LaunchOutcome& outcome);

// "0:03:12": hours (as many as it takes), minutes and seconds.
std::string durationText(long long seconds);
// "Code 3 nach 0:00:02".
std::string endResultText(unsigned long exitCode, long long runSeconds);

// A line of either form read back; none when it is not a history line. The
// date is the text before the first space and the time the rest of the first
// field (a date format with spaces in it splits elsewhere, but date, space and
// time always give back the written text). An editor that cut the trailing
// space of an empty parameter field does not make the line unreadable.
std::optional<HistoryEntry> parseHistoryLine(std::string_view line);

}  // namespace tasks
