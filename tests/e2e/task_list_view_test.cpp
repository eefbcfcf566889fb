// Aufgabenliste.txt as the list box shows it; the run's picture of the window.
#include <cstdio>

#include "build_files.h"
#include "e2e_fixture.h"
#include "screenshot.h"
#include "wide_text.h"

namespace e2e {
namespace {

struct ListRow {
    const wchar_t* line;      // in Aufgabenliste.txt
    const wchar_t* rendered;  // in Ausgabe
};

const ListRow listRows[] = {
    {L"C:\\Tools\\backup.exe|22:15:00|26|/q", L"C:\\Tools\\backup.exe > 22:15 Uhr > Mo Fr "},
    {L"C:\\Tools\\backup.exe|08:00:00|D24.12.2008|", L"C:\\Tools\\backup.exe > 08:00 Uhr > Datum: 24.12.2008"},
    // 36 characters are shown whole, 37 are cut to 36 and "...".
    {L"C:\\Programme\\Werkzeuge\\Sicherung.exe|07:30:00|1|", L"C:\\Programme\\Werkzeuge\\Sicherung.exe > 07:30 Uhr > So "},
    {L"C:\\Programme\\Werkzeuge\\Sicherung1.exe|07:30:00|1|", L"C:\\Programme\\Werkzeuge\\Sicherung1.ex... > 07:30 Uhr > So "},
    // Day names follow the stored order, parameters may hold "|".
    {L"C:\\a.exe|10:00:00|7654321|x|y", L"C:\\a.exe > 10:00 Uhr > Sa Fr Do Mi Di Mo So "},
    // The file is ANSI: umlauts come through.
    {L"C:\\B\u00fcro\\\u00dcbung.exe|12:00:00|4|", L"C:\\B\u00fcro\\\u00dcbung.exe > 12:00 Uhr > Mi "},
};

TEST_F(SchedulerTest, ListFileIsShownLineByLineAndTheWindowIsPictured) {
    std::vector<std::wstring> lines, rendered;
    for (const ListRow& row : listRows) {
        lines.push_back(row.line);
        rendered.push_back(row.rendered);
    }
    folder.writeList(lines);

    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    EXPECT_EQ(rendered, app.listLines(ids::Ausgabe));

    EXPECT_TRUE(saveWindowPicture(app.mainWindow(), screenshotPath()));
    std::printf("[ note     ] window picture: %s\n", toUtf8(screenshotPath()).c_str());
}

}  // namespace
}  // namespace e2e
