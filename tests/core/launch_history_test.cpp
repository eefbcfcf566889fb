// The launch history's lines, its rotation point, a history that cannot be
// written, and the message boxes about failed starts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tasks/failure_notices.h"
#include "tasks/launch_history.h"

namespace {

using tasks::LaunchOutcome;

const tasks::Moment kMoment{"14.12.2026", "22:15:00", '2'};

LaunchOutcome outcome(const std::string& file, const std::string& parameters, bool started,
                      const std::string& reason = "") {
    return {kMoment, file, parameters, started, reason};
}

TEST(HistoryLine, StartedAndFailedStartsInTheirFormat) {
    struct Case {
        LaunchOutcome outcome;
        const char* line;
    };
    const Case cases[] = {
        {outcome("C:\\Tools\\backup.exe", "/q \"a b\"", true),
         "14.12.2026 22:15:00 | gestartet | C:\\Tools\\backup.exe | /q \"a b\""},
        {outcome("C:\\Tools\\backup.exe", "", true),
         "14.12.2026 22:15:00 | gestartet | C:\\Tools\\backup.exe | "},
        {outcome("C:\\Gel\xC3\xB6scht\\weg.exe", "/x",
                 false, "Das System kann die angegebene Datei nicht finden."),
         "14.12.2026 22:15:00 | nicht gestartet: Das System kann die angegebene Datei nicht "
         "finden. | C:\\Gel\xC3\xB6scht\\weg.exe | /x"},
    };
    for (const Case& c : cases) EXPECT_EQ(tasks::historyLine(c.outcome), c.line);
}

TEST(HistoryLine, RotatesOnlyWhenTheLineWouldCrossTheLimit) {
    struct Case {
        std::uint64_t current, line;
        bool rotate;
    };
    const std::uint64_t limit = tasks::kHistoryLimit;
    const Case cases[] = {
        {0, 80, false},           {limit - 80, 80, false}, {limit - 79, 80, true},
        {limit, 1, true},         {limit + 500, 80, true}, {0, limit + 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tasks::rotateBeforeAppend(c.current, c.line), c.rotate)
            << c.current << " + " << c.line;
    EXPECT_EQ(tasks::kHistoryLimit, 1048576u);
}

// A history whose writes fail from a given line on.
class FlakyHistory : public tasks::HistoryFile {
public:
    std::vector<std::string> lines;
    int attempts = 0;
    int failFrom = 0;  // 0: never fails
    void append(const std::string& line) override {
        ++attempts;
        if (failFrom != 0 && attempts >= failFrom)
            throw std::runtime_error("Zugriff verweigert (" + std::to_string(attempts) + ")");
        lines.push_back(line);
    }
};

TEST(LaunchHistory, AnUnwritableHistoryIsReportedOncePerRunAndStillTried) {
    FlakyHistory file;
    file.failFrom = 2;
    std::vector<std::string> reports;
    tasks::LaunchHistory history(file, [&](const std::string& text) { reports.push_back(text); });

    history.record(outcome("C:\\a.exe", "", true));
    for (int start = 0; start < 3; ++start) history.record(outcome("C:\\b.exe", "", false, "weg"));

    EXPECT_EQ(file.lines, std::vector<std::string>{"14.12.2026 22:15:00 | gestartet | C:\\a.exe | "});
    EXPECT_EQ(file.attempts, 4) << "every start is offered to the history";
    EXPECT_EQ(reports, std::vector<std::string>{"Zugriff verweigert (2)"});
}

TEST(FailureNotices, OneBoxAtATimeAndTheNextCountsTheFailuresMeanwhile) {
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
    EXPECT_EQ(notices.open(),
              "C:\\b.exe\nDatei fehlt.\n\n2 weitere Aufgaben wurden nicht gestartet (siehe "
              "Protokoll.txt).");
    notices.add("C:\\e.exe\nDatei fehlt.");
    notices.add("C:\\f.exe\nDatei fehlt.");
    notices.closed();
    EXPECT_EQ(notices.open(),
              "C:\\e.exe\nDatei fehlt.\n\nEine weitere Aufgabe wurde nicht gestartet (siehe "
              "Protokoll.txt).");
    notices.closed();
    EXPECT_FALSE(notices.open()) << "every failure was shown";
    EXPECT_FALSE(notices.boxOpen());
}

}  // namespace
