// The list file's text form, and lists made of bad bytes: never a crash, hang
// or blow-up; either a correct table or the recovery question.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fakes.h"
#include "tasks/list/list_text.h"

using Lines = std::vector<std::string>;

namespace {

// Each of CRLF, LF and CR ends one line, so LF then CR gives two ends; a final line end adds no
// empty line, and NUL bytes stay inside their line.
TEST(ListText, LineEnds) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\r\nb\r\rc", {"a", "", "b", "", "c"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
        {"\r", {""}},
        {"\r\n\r\n", {"", ""}},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(tasks::splitListLines(c.text), c.lines) << c.text;
}

// joinListLines ends every line, the last one too, with CRLF, so splitting its text gives back the
// same lines; an empty list joins to an empty string.
TEST(ListText, EveryLineEndsWithCrLfAndReadsBack) {
    const Lines lines = {"C:\\Büro\\x.exe|22:15:00|26|/q", "", "p|t|D1.1.2026|"};
    const std::string text = tasks::joinListLines(lines);
    EXPECT_EQ(text, "C:\\Büro\\x.exe|22:15:00|26|/q\r\n\r\np|t|D1.1.2026|\r\n");
    EXPECT_EQ(tasks::splitListLines(text), lines);
    EXPECT_EQ(tasks::joinListLines({}), "");
}

// Loads `text` as the list file at start-up; answers Yes if asked.
struct LoadOutcome {
    std::size_t tasks;
    int questions;
};
LoadOutcome loadAtStartup(const std::string& text) {
    fakes::Rig rig;
    // The one queued answer says Yes to the recovery question, if that question is asked.
    rig.view.answers = {true};
    rig.startWith(tasks::splitListLines(text));
    rig.clock.set(2026, 12, 14, 10, 0, 0);
    rig.run(2);
    // The table holds one row more than the tasks loaded, so one is subtracted: a million task
    // lines give a table of 1000001 rows and a count of 1000000.
    return {rig.scheduler.table().size() - 1, rig.view.questions};
}

TEST(BadInput, ListsOfBadBytesGiveATableOrTheRecovery) {
    // The fixed seed gives the same megabyte of noise on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string megabyteLine = "C:\\" + std::string(1 << 20, 'x') + ".exe|10:00:00|2|/q";
    std::string millionLines;
    for (int i = 0; i < 1000000; ++i) millionLines += "C:\\a.exe|23:00:00|1|\n";
    std::string onlyBars;
    // i % 7 gives lines of zero to six bars, the empty line among them; the expected outcome is no
    // task and one question.
    for (int i = 0; i < 1000; ++i) onlyBars += std::string(i % 7, '|') + "\r\n";

    const struct {
        const char* name;
        std::string text;
        std::size_t tasks;
        int questions;
    } cases[] = {
        {"random bytes", noise, 0, 1},
        {"NUL bytes", std::string(4096, '\0'), 0, 1},
        {"one 1 MB line", megabyteLine + "\r\n", 1, 0},
        {"a million lines", millionLines, 1000000, 0},
        {"lines of only bars", onlyBars, 0, 1},
        {"a lone CR", "\r", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadOutcome outcome = loadAtStartup(c.text);
        EXPECT_EQ(outcome.tasks, c.tasks);
        EXPECT_EQ(outcome.questions, c.questions);
    }
}

TEST(BadInput, MegabyteLineIsCutForDisplay) {
    fakes::Rig rig;
    rig.startWith({"C:\\" + std::string(1 << 20, 'x') + ".exe|10:00:00|2|"});
    // The shown text keeps "C:\" and 33 characters of the megabyte path, then "...", the time and
    // the weekday.
    EXPECT_EQ(rig.view.shown.at(0), "C:\\" + std::string(33, 'x') + "... > 10:00 Uhr > Mo ");
}

}  // namespace
