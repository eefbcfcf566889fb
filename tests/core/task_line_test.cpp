// The line format: parsing, rendering into list lines, composing, day digits
// and the working-directory rule.
#include <gtest/gtest.h>

#include <string>

#include "tasks/list/task_line.h"
#include "tasks/list/utf8_text.h"

using tasks::TaskFields;

namespace {

struct ParseCase {
    const char* line;
    bool valid;
    const char* path;
    const char* timeKey;
    const char* dayDigits;
    const char* date;
    const char* parameters;
};

const ParseCase kParseCases[] = {
    // The two lines the editor writes.
    {"C:\\Tools\\backup.exe|22:15:00|26|/q", true, "C:\\Tools\\backup.exe", "22:15", "26", "", "/q"},
    {"C:\\Tools\\backup.exe|08:00:00|D24.12.2008|", true, "C:\\Tools\\backup.exe", "08:00", "0", "24.12.2008", ""},
    // Parameters run to the end of the line and may hold '|'.
    {"p|10:00:00|2|a|b||c", true, "p", "10:00", "2", "", "a|b||c"},
    // Fewer than three separators: invalid.
    {"", false},
    {"C:\\x.exe", false},
    {"p|10:00:00", false},
    {"p|10:00:00|2", false},
    // Each of the first three fields takes at least one character, so an
    // empty field swallows the next '|'.
    {"p||", false},
    {"p|||", false},
    {"p|||x|y", true, "p", "|", "x", "", "y"},
    {"|a|b|c|d", true, "|a", "b", "c", "", "d"},
    {"|||||", false},
    {"||||||", true, "|", "|", "|", "", ""},
    // A time the format reads becomes "HH:MM"; any other text keeps its first five characters.
    {"p|1:2|3|", true, "p", "01:02", "3", "", ""},
    {"p|22:15:00.123|3|", true, "p", "22:15", "3", "", ""},
    {"p|1:2x|3|", true, "p", "1:2x", "3", "", ""},
    // The key counts characters, not bytes.
    {"C:\\Büro\\ä.exe|ÄÖÜßx:yy|2|ü", true, "C:\\Büro\\ä.exe", "ÄÖÜßx", "2", "", "ü"},
    // A dated field with an empty date, and a lower-case d, which is no date.
    {"p|t|D|", true, "p", "t", "0", "", ""},
    {"p|t|d1|", true, "p", "t", "d1", "", ""},
};

TEST(ParseTaskLine, FieldsAndValidity) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.line);
        const auto task = tasks::parseTaskLine(c.line);
        ASSERT_EQ(task.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(task->path, c.path);
        EXPECT_EQ(task->timeKey, c.timeKey);
        EXPECT_EQ(task->dayDigits, c.dayDigits);
        EXPECT_EQ(task->date, c.date);
        EXPECT_EQ(task->parameters, c.parameters);
    }
}

TEST(ParseTaskLine, EmbeddedNulIsKeptInTheField) {
    const std::string line("p|22:15:00|2|a\0b", 16);
    const auto task = tasks::parseTaskLine(line);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->parameters, std::string("a\0b", 3));
}

struct RenderCase {
    const char* line;
    const char* rendered;
};

const std::string k36 = "C:\\Programme\\Werkzeuge\\Sicherung.exe";  // 36 characters
const std::string k37 = "C:\\Programme\\Werkzeuge\\Sicherungen.ex";
const std::string k37Umlauts = "C:\\Prögrämme\\Werkzeüge\\Sicherungen.ex";

TEST(RenderListLine, PathTimeAndDays) {
    ASSERT_EQ(k36.size(), 36u);
    ASSERT_EQ(tasks::characterCount(k37Umlauts), 37u);
    const std::string cases[][2] = {
        {"C:\\Tools\\backup.exe|22:15:00|26|/q", "C:\\Tools\\backup.exe > 22:15 Uhr > Mo Fr "},
        {"C:\\Tools\\backup.exe|08:00:00|D24.12.2008|", "C:\\Tools\\backup.exe > 08:00 Uhr > Datum: 24.12.2008"},
        // Day names follow the stored order, not the calendar.
        {"p|07:00:00|7654321|", "p > 07:00 Uhr > Sa Fr Do Mi Di Mo So "},
        // Characters other than 1..7 add nothing.
        {"p|07:00:00|2x9|", "p > 07:00 Uhr > Mo "},
        // Only a day field of exactly 0 is a date; in "01" the 0 is no day.
        {"p|07:00:00|01|", "p > 07:00 Uhr > So "},
        {"p|07:00:00|0|", "p > 07:00 Uhr > Datum: "},
        // The date is shown exactly as stored.
        {"p|07:00:00|D1.2.2026|", "p > 07:00 Uhr > Datum: 1.2.2026"},
        {k36 + "|09:30:00|1|", k36 + " > 09:30 Uhr > So "},
        {k37 + "|09:30:00|1|", k37.substr(0, 36) + "... > 09:30 Uhr > So "},
        {k37Umlauts + "|09:30:00|1|", "C:\\Prögrämme\\Werkzeüge\\Sicherungen.e... > 09:30 Uhr > So "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const auto task = tasks::parseTaskLine(c[0]);
        ASSERT_TRUE(task);
        EXPECT_EQ(tasks::renderListLine(*task), c[1]);
    }
}

TEST(ComposeLine, WeekdayAndDatedLinesParseBack) {
    const std::string weekday = tasks::composeWeekdayLine("C:\\Tools\\backup.exe", "22:15:00", "26", "/q");
    EXPECT_EQ(weekday, "C:\\Tools\\backup.exe|22:15:00|26|/q");
    const std::string dated = tasks::composeDatedLine("C:\\Tools\\backup.exe", "08:00:00", "24.12.2008", "");
    EXPECT_EQ(dated, "C:\\Tools\\backup.exe|08:00:00|D24.12.2008|");
    const auto back = tasks::parseTaskLine(dated);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->date, "24.12.2008");
    EXPECT_EQ(back->dayDigits, "0");
}

TEST(DayDigits, BoxesMondayFirstAndBack) {
    struct Case {
        tasks::WeekdayBoxes boxes;  // Mo Di Mi Do Fr Sa So
        const char* digits;
    };
    const Case cases[] = {
        {{true, false, false, false, true, false, true}, "261"},
        {{true, false, true, false, false, false, true}, "241"},
        {{true, true, true, true, true, true, true}, "2345671"},
        {{false, false, false, false, false, false, false}, ""},
        {{false, false, false, false, false, true, false}, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(tasks::dayDigitsFromBoxes(c.boxes), c.digits);
        EXPECT_EQ(tasks::boxesFromDayDigits(c.digits), c.boxes);
    }
    // Stored order and junk do not matter when ticking boxes.
    EXPECT_EQ(tasks::boxesFromDayDigits("1x62"), (tasks::WeekdayBoxes{true, false, false, false, true, false, true}));
}

TEST(WorkingDirectory, FolderOfThePath) {
    const char* cases[][2] = {
        {"C:\\Tools\\backup.exe", "C:\\Tools"},
        {"C:\\backup.exe", "C:\\"},
        {"C:\\Programme\\Büro\\Sicherung.exe", "C:\\Programme\\Büro"},
        {"\\\\server\\share\\run.bat", "\\\\server\\share"},
        {"backup.exe", ""},
        {"C:\\Tools\\", "C:\\Tools"},
    };
    for (const auto& c : cases) EXPECT_EQ(tasks::workingDirectory(c[0]), c[1]) << c[0];
}

}  // namespace
