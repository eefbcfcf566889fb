// The launch history's lines, its rotation point, a history that cannot be
// written, and the message boxes about failed starts.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tasks/history/failure_notices.h"
#include "tasks/history/launch_history.h"

namespace {

using tasks::LaunchOutcome;

const tasks::Moment kMoment{"14.12.2026", "22:15:00", '2'};

// The kind is left at its default, which the expected entries below read back as
// StartKind::Scheduled, the kind whose lines carry no marker field.
LaunchOutcome outcome(const std::string& file, const std::string& parameters, bool started,
                      const std::string& reason = "") {
    return {kMoment, file, parameters, started, reason};
}

// The file "C:\\Tools\\backup.exe" and the parameters "/q" are kept, since the marker cases'
// expected lines spell them out.
LaunchOutcome outcomeOfKind(tasks::StartKind kind, bool started, const std::string& reason = "") {
    LaunchOutcome result = outcome("C:\\Tools\\backup.exe", "/q", started, reason);
    result.kind = kind;
    return result;
}

TEST(HistoryLine, StartedAndFailedStartsInTheirFormat) {
    struct Case {
        LaunchOutcome outcome;
        const char* line;
    };
    // The fields are the date and time, an optional marker, "gestartet" or "nicht gestartet: "
    // with the reason, the file and the parameters, all joined by " | ". Empty parameters still
    // leave the last separator with its trailing space.
    const Case cases[] = {
        {outcome("C:\\Tools\\backup.exe", "/q \"a b\"", true),
         "14.12.2026 22:15:00 | gestartet | C:\\Tools\\backup.exe | /q \"a b\""},
        {outcome("C:\\Tools\\backup.exe", "", true),
         "14.12.2026 22:15:00 | gestartet | C:\\Tools\\backup.exe | "},
        {outcome("C:\\Gel\xC3\xB6scht\\weg.exe", "/x",
                 false, "Das System kann die angegebene Datei nicht finden."),
         "14.12.2026 22:15:00 | nicht gestartet: Das System kann die angegebene Datei nicht "
         "finden. | C:\\Gel\xC3\xB6scht\\weg.exe | /x"},
        // By hand and made up: a marker field after the time; scheduled starts have none.
        {outcomeOfKind(tasks::StartKind::ByHand, true),
         "14.12.2026 22:15:00 | von Hand | gestartet | C:\\Tools\\backup.exe | /q"},
        {outcomeOfKind(tasks::StartKind::MadeUp, false, "weg"),
         "14.12.2026 22:15:00 | nachgeholt | nicht gestartet: weg | C:\\Tools\\backup.exe | /q"},
        // A system text of several lines is written on one.
        {outcome("C:\\a.exe", "", false, "Erste Zeile. \r\n\r\nZweite Zeile.\nDritte"),
         "14.12.2026 22:15:00 | nicht gestartet: Erste Zeile. Zweite Zeile. Dritte | C:\\a.exe | "},
        // A "|" in a reason would read as a separator; in the parameters (the last field) it may stay.
        {outcome("C:\\a.exe", "a | b|c", false, "x | y"),
         "14.12.2026 22:15:00 | nicht gestartet: x / y | C:\\a.exe | a | b|c"},
    };
    // Whole lines are compared, so the spacing around each separator is part of what is checked.
    for (const Case& c : cases) EXPECT_EQ(tasks::historyLine(c.outcome), c.line);
}

// Builds the expected entry field by field, in the order a parsed line holds them.
tasks::HistoryEntry entry(const char* date, const char* time, tasks::StartKind kind, bool started,
                          const char* reason, const char* file, const char* parameters) {
    tasks::HistoryEntry result;
    result.date = date;
    result.time = time;
    result.kind = kind;
    result.started = started;
    result.reason = reason;
    result.file = file;
    result.parameters = parameters;
    return result;
}

TEST(HistoryLine, LinesWrittenBeforeTheMarkerReadBack) {
    using tasks::StartKind;
    struct Case {
        const char* line;
        tasks::HistoryEntry expected;
    };
    // Old lines have no marker field and read as Scheduled. The parameters take everything after
    // the file's separator, so "x | y" comes back whole.
    const Case cases[] = {
        {"15.12.2026 10:00:00 | gestartet | C:\\B\xC3\xBCro\\a.exe | /q",
         entry("15.12.2026", "10:00:00", StartKind::Scheduled, true, "", "C:\\B\xC3\xBCro\\a.exe", "/q")},
        {"15.12.2026 10:00:00 | nicht gestartet: Nicht gefunden. | C:\\fehlt.exe | ",
         entry("15.12.2026", "10:00:00", StartKind::Scheduled, false, "Nicht gefunden.", "C:\\fehlt.exe", "")},
        // An editor that cut the trailing space of an empty parameter field.
        {"15.12.2026 10:00:00 | gestartet | C:\\a.exe |",
         entry("15.12.2026", "10:00:00", StartKind::Scheduled, true, "", "C:\\a.exe", "")},
        // A long time format with a space in it.
        {"12/15/2026 10:00:00 PM | von Hand | gestartet | C:\\a.exe | x | y",
         entry("12/15/2026", "10:00:00 PM", StartKind::ByHand, true, "", "C:\\a.exe", "x | y")},
    };
    for (const Case& c : cases) {
        const std::optional<tasks::HistoryEntry> read = tasks::parseHistoryLine(c.line);
        // ASSERT ends this case before *read would dereference an empty optional.
        ASSERT_TRUE(read) << c.line;
        EXPECT_EQ(*read, c.expected) << c.line;
    }
}

TEST(HistoryLine, WhatIsNoHistoryLineReadsAsNone) {
    // The rejected shapes are no separators, too few fields, a status word other than the two that
    // are written, a marker with no status after it, and a first field with no space between date
    // and time.
    const char* lines[] = {
        "",
        "Protokoll",
        "15.12.2026 10:00:00 | gestartet",
        "15.12.2026 10:00:00 | gestartet | C:\\a.exe",
        "15.12.2026 10:00:00 | begonnen | C:\\a.exe | ",
        "15.12.2026 10:00:00 | von Hand | C:\\a.exe | ",
        "15.12.2026 | gestartet | C:\\a.exe | ",
    };
    for (const char* line : lines) EXPECT_FALSE(tasks::parseHistoryLine(line)) << line;
}

TEST(HistoryLine, EveryLineReadsBackAsWhatItHolds) {
    using tasks::StartKind;
    struct Case {
        LaunchOutcome outcome;
        tasks::HistoryEntry expected;
    };
    // Takes the outcome by value and overrides the kind and the requested date and time, leaving
    // the rest as outcome() built it.
    const auto with = [](LaunchOutcome o, StartKind kind, const char* date, const char* time) {
        o.kind = kind;
        o.requested.date = date;
        o.requested.time = time;
        return o;
    };
    const Case cases[] = {
        {outcome("C:\\Tools\\backup.exe", "/q \"a b\"", true),
         entry("14.12.2026", "22:15:00", StartKind::Scheduled, true, "", "C:\\Tools\\backup.exe", "/q \"a b\"")},
        {with(outcome("C:\\a b\\c.exe", "", false, "Grund"), StartKind::MadeUp, "14.12.2026", "22:15:00"),
         entry("14.12.2026", "22:15:00", StartKind::MadeUp, false, "Grund", "C:\\a b\\c.exe", "")},
        // A started task keeps no reason; parameters keep their "|" and their spaces.
        {with(outcome("C:\\a.exe", " | x |", true, "alt"), StartKind::ByHand, "14.12.2026", "22:15:00"),
         entry("14.12.2026", "22:15:00", StartKind::ByHand, true, "", "C:\\a.exe", " | x |")},
        // Reasons that look like the line's own fields.
        {outcome("C:\\a.exe", "p", false, " | gestartet | C:\\b.exe | "),
         entry("14.12.2026", "22:15:00", StartKind::Scheduled, false, " / gestartet / C:\\b.exe / ", "C:\\a.exe",
               "p")},
        {outcome("C:\\a.exe", "p", false, ""),
         entry("14.12.2026", "22:15:00", StartKind::Scheduled, false, "", "C:\\a.exe", "p")},
        {outcome("C:\\a.exe", "p", false, "von Hand"),
         entry("14.12.2026", "22:15:00", StartKind::Scheduled, false, "von Hand", "C:\\a.exe", "p")},
        // Locale formats with spaces: date and time split at the first space, and give the written text back.
        {with(outcome("C:\\a.exe", "", true), StartKind::Scheduled, "2026. 12. 14.", "22:15:00"),
         entry("2026.", "12. 14. 22:15:00", StartKind::Scheduled, true, "", "C:\\a.exe", "")},
        {with(outcome("C:\\a.exe", "", true), StartKind::Scheduled, "", "10:15:00 PM"),
         entry("", "10:15:00 PM", StartKind::Scheduled, true, "", "C:\\a.exe", "")},
    };
    // historyEntryOf and the parse of the written line must agree. So whatever writing changes,
    // such as " | " in a reason becoming " / " or a started task's reason being dropped, must show
    // up in both.
    for (const Case& c : cases) {
        const std::string line = tasks::historyLine(c.outcome);
        EXPECT_EQ(tasks::historyEntryOf(c.outcome), c.expected) << line;
        const std::optional<tasks::HistoryEntry> read = tasks::parseHistoryLine(line);
        ASSERT_TRUE(read) << line;
        EXPECT_EQ(*read, c.expected) << line;
    }
}

TEST(HistoryLine, RotatesOnlyWhenTheLineWouldCrossTheLimit) {
    struct Case {
        std::uint64_t current, line;
        bool rotate;
    };
    const std::uint64_t limit = tasks::kHistoryLimit;
    // A rotation happens when current plus line exceeds the limit and the file is not empty. For
    // example, limit - 80 plus 80 equals the limit and stays, limit - 79 plus 80 is one over and
    // rotates, and an empty file takes even a line longer than the limit.
    const Case cases[] = {
        {0, 80, false},           {limit - 80, 80, false}, {limit - 79, 80, true},
        {limit, 1, true},         {limit + 500, 80, true}, {0, limit + 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tasks::rotateBeforeAppend(c.current, c.line), c.rotate)
            << c.current << " + " << c.line;
    // The limit is 1 MiB, that is 2 to the 20th bytes.
    EXPECT_EQ(tasks::kHistoryLimit, 1048576u);
}

// A full history: every line asks for a move aside first. Moves and writes
// fail on the attempts the test names (counted from 1).
class FlakyHistory : public tasks::HistoryFile {
public:
    // Holds only the lines whose append succeeded; failed attempts leave nothing here.
    std::vector<std::string> lines;
    std::set<int> failingRotations, failingAppends;
    // These count attempts, failed ones included, so the failing sets name attempts counted from
    // 1.
    int rotations = 0, appends = 0;
    // Runs before every append, since this file always counts as full; a throw here stands for a
    // move aside that failed.
    void rotateFor(const std::string&) override {
        ++rotations;
        if (failingRotations.count(rotations) != 0)
            throw std::runtime_error("nicht verschoben (" + std::to_string(rotations) + ")");
    }
    void append(const std::string& line) override {
        ++appends;
        if (failingAppends.count(appends) != 0)
            throw std::runtime_error("Zugriff verweigert (" + std::to_string(appends) + ")");
        lines.push_back(line);
    }
};

TEST(LaunchHistory, EachKindOfFailureIsReportedOncePerRunAndEveryLineIsStillTried) {
    // This text follows a failed move's own message; a failed write gets no such tail.
    const std::string kept = "\n\nNeue Eintr\xC3\xA4ge werden weiter an das Protokoll angeh\xC3\xA4ngt.";
    struct Case {
        const char* name;
        std::set<int> failingRotations, failingAppends;
        std::vector<int> linesWritten;  // which of the four starts reach the file
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"writes fail from the second line on", {}, {2, 3, 4}, {1}, {"Zugriff verweigert (2)"}},
        // The file grows past the limit rather than lose a line, and the move is tried again each time.
        {"moves fail on the second and third line", {2, 3}, {}, {1, 2, 3, 4}, {"nicht verschoben (2)" + kept}},
        // A lost line is what the user hears of first; the move's own report still comes once.
        {"the second line can be neither moved nor written", {2, 3}, {2}, {1, 3, 4},
         {"Zugriff verweigert (2)", "nicht verschoben (3)" + kept}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlakyHistory file;
        file.failingRotations = c.failingRotations;
        file.failingAppends = c.failingAppends;
        std::vector<std::string> reports;
        // The callback receives each report's text, and the history keeps offering lines after it
        // reports.
        tasks::LaunchHistory history(file, [&](const std::string& text) { reports.push_back(text); });

        std::vector<std::string> expectedLines;
        for (int start = 1; start <= 4; ++start) {
            const LaunchOutcome started = outcome("C:\\" + std::to_string(start) + ".exe", "", true);
            history.record(started);
            // A start's line is expected only when its number is listed in linesWritten, kept in
            // start order.
            for (int written : c.linesWritten)
                if (written == start) expectedLines.push_back(tasks::historyLine(started));
        }

        EXPECT_EQ(file.lines, expectedLines);
        EXPECT_EQ(file.rotations, 4) << "every line tries the move again";
        EXPECT_EQ(file.appends, 4) << "every start is offered to the history";
        EXPECT_EQ(reports, c.reports);
    }
}

TEST(FailureNotices, OneBoxAtATimeAndTheNextCountsTheFailuresMeanwhile) {
    // open() gives a box's text only while no box is open and a failure is waiting; closed() must
    // come before the next box.
    tasks::FailureNotices notices;
    EXPECT_FALSE(notices.open()) << "nothing failed";

    notices.add(tasks::failureText(outcome("C:\\a.exe", "", false, "Datei fehlt.")));
    EXPECT_EQ(notices.open(), "C:\\a.exe\nDatei fehlt.");
    EXPECT_TRUE(notices.boxOpen());

    // While the first box is open: no second box, the failures wait.
    notices.add("C:\\b.exe\nDatei fehlt.");
    notices.add("C:\\c.exe\nDatei fehlt.");
    notices.add("C:\\d.exe\nDatei fehlt.");
    EXPECT_FALSE(notices.open());

    notices.closed();
    // After closing, the oldest waiting failure is shown and the ones behind it are only counted,
    // then dropped: c and d never get a box of their own.
    EXPECT_EQ(notices.open(),
              "C:\\b.exe\nDatei fehlt.\n\n2 weitere Aufgaben wurden nicht gestartet (siehe "
              "Protokoll.txt).");
    notices.add("C:\\e.exe\nDatei fehlt.");
    notices.add("C:\\f.exe\nDatei fehlt.");
    notices.closed();
    // A single waiting failure behind the shown one takes the singular wording instead of a
    // number.
    EXPECT_EQ(notices.open(),
              "C:\\e.exe\nDatei fehlt.\n\nEine weitere Aufgabe wurde nicht gestartet (siehe "
              "Protokoll.txt).");
    notices.closed();
    EXPECT_FALSE(notices.open()) << "every failure was shown";
    EXPECT_FALSE(notices.boxOpen());
}

// One balloon per batch of failed starts, whatever its size.
TEST(FailureBatch, OneBalloonTellsTheFailureOrHowManyFailed) {
    struct Case {
        const char* name;
        std::vector<std::string> failed;
        std::optional<std::pair<std::string, std::string>> balloon;  // title, text
        int ended = 0;  // how many of `failed`, from the end, are processes that ended with an error
    };
    // One failure shows its own text, several of one kind show a count, and a mix counts both
    // kinds in one sentence under its own title.
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"one", {"C:\\a.exe\nDatei fehlt."}, std::make_pair("Aufgabe nicht gestartet", "C:\\a.exe\nDatei fehlt.")},
        {"three",
         {"C:\\a.exe\nDatei fehlt.", "C:\\b.exe\nDatei fehlt.", "C:\\c.exe\nZugriff verweigert."},
         std::make_pair("Aufgaben nicht gestartet", "3 Aufgaben konnten nicht gestartet werden")},
        {"one ended with an error", {"C:\\a.exe\nbeendet mit Code 3 nach 0:00:02"},
         std::make_pair("Aufgabe mit Fehler beendet", "C:\\a.exe\nbeendet mit Code 3 nach 0:00:02"), 1},
        {"two ended with an error", {"C:\\a.exe\nx", "C:\\b.exe\ny"},
         std::make_pair("Aufgaben mit Fehler beendet", "2 Aufgaben endeten mit einem Fehlercode"), 2},
        {"both kinds", {"C:\\a.exe\nDatei fehlt.", "C:\\b.exe\nx", "C:\\c.exe\ny"},
         std::make_pair("Aufgaben mit Fehlern",
                        "1 Aufgabe konnte nicht gestartet werden, 2 endeten mit einem Fehlercode"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tasks::FailureBatch batch;
        for (std::size_t i = 0; i < c.failed.size(); ++i)
            batch.add(c.failed[i], i + c.ended >= c.failed.size());
        const std::optional<tasks::FailureBalloon> balloon = batch.take();
        ASSERT_EQ(balloon.has_value(), c.balloon.has_value());
        if (balloon) {
            EXPECT_EQ(balloon->title, c.balloon->first);
            EXPECT_EQ(balloon->text, c.balloon->second);
        }
        // take() empties the batch whether or not it gave a balloon, so a second take finds
        // nothing.
        EXPECT_TRUE(batch.empty());
        EXPECT_FALSE(batch.take()) << "a batch is told once";
    }
}

}  // namespace
