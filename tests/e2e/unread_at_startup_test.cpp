// Files another program holds open while the scheduler starts (a backup or an
// editor at logon): one report, the defaults meanwhile, and each file read as
// soon as it is free, without another word.
#include <optional>

#include "e2e_fixture.h"
#include "editor_steps.h"
#include "locked_file.h"
#include "wide_text.h"

namespace e2e {
namespace {

// Two retries of the scheduler's, which tries every five seconds.
constexpr DWORD twoRetriesMs = 11000;

TEST_F(SchedulerTest, ListLockedAtStartUpIsReadOnceFreeAndATaskOfTheNextMinuteStarts) {
    const LocalMoment now = calmMoment(40);
    const LocalMoment next = momentAt(now.minuteStartUtc + 60 * fileTimeSecond);
    const std::vector<std::wstring> lines = {weekdayTask(folder.probe(), next, L"sp\u00e4ter"),
                                             L"C:\\Tools\\a.exe|06:00:00|2|"};
    folder.writeList(lines);
    std::optional<LockedFile> lock(std::in_place, folder.file(L"Aufgabenliste.txt"));
    ASSERT_TRUE(lock->locked());

    start();
    const std::wstring report = answerNextBox(*app, applicationTitle, IDOK);
    EXPECT_NE(std::wstring::npos, report.find(L"Aufgabenliste.txt")) << toUtf8(report);
    EXPECT_NE(std::wstring::npos, report.find(L"Die Aufgaben werden geladen, sobald die Datei gelesen werden kann."))
        << toUtf8(report);
    ASSERT_NE(nullptr, app->waitVisibleMainWindow());
    Sleep(twoRetriesMs);
    EXPECT_EQ(nullptr, openMessageBox(app->processId())) << "a retry reported again";
    EXPECT_TRUE(app->listLines(ids::Ausgabe).empty());

    lock.reset();
    EXPECT_TRUE(waitUntil([&] { return app->listLines(ids::Ausgabe).size() == lines.size(); }, twoRetriesMs));
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
    EXPECT_TRUE(waitUntil([&] { return !readProbeLog(folder.probeLog()).empty(); }, 75000));
    const auto records = readProbeLog(folder.probeLog());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(std::vector<std::wstring>{L"sp\u00e4ter"}, records[0].arguments);
    EXPECT_GE(records[0].startedUtc, next.minuteStartUtc);
    EXPECT_LT(records[0].startedUtc, next.minuteStartUtc + 60 * fileTimeSecond);
    EXPECT_EQ(listFileBytes(lines), folder.readBytes(L"Aufgabenliste.txt")) << "reading wrote the list";
}

}  // namespace
}  // namespace e2e
