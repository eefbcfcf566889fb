// Files another program holds open while the scheduler starts (a backup or an
// editor at logon): one report, the defaults meanwhile, and each file read as
// soon as it is free, without another word.
#include <optional>
#include <string>

#include "e2e_fixture.h"
#include "editor_steps.h"
#include "locked_file.h"
#include "wide_text.h"

namespace e2e {
namespace {

// Two retries of the scheduler's, which tries every five seconds.
constexpr DWORD twoRetriesMs = 11000;

class UnreadAtStartUpTest : public SchedulerTest {
protected:
    // Starts the scheduler while another program holds `name` open; the one report's
    // text, answered, once the window shows.
    std::wstring startWhileLocked(const std::wstring& name) {
        lock.emplace(folder.file(name));
        if (!lock->locked()) return {};
        start();
        const std::wstring report = answerNextBox(*app, applicationTitle, IDOK);
        EXPECT_NE(std::wstring::npos, report.find(name)) << toUtf8(report);
        return app->waitVisibleMainWindow() ? report : std::wstring();
    }

    std::optional<LockedFile> lock;
};

TEST_F(UnreadAtStartUpTest, ListLockedAtStartUpIsReadOnceFreeAndATaskOfTheNextMinuteStarts) {
    const LocalMoment now = calmMoment(40);
    const LocalMoment next = momentAt(now.minuteStartUtc + 60 * fileTimeSecond);
    const std::vector<std::wstring> lines = {weekdayTask(folder.probe(), next, L"sp\u00e4ter"),
                                             L"C:\\Tools\\a.exe|06:00:00|2|"};
    folder.writeList(lines);
    const std::wstring report = startWhileLocked(L"Aufgabenliste.txt");
    ASSERT_FALSE(report.empty());
    EXPECT_NE(std::wstring::npos, report.find(L"Die Aufgaben werden geladen, sobald die Datei gelesen werden kann."))
        << toUtf8(report);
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

// Until Settings.ini can be read the defaults hold; a click meanwhile writes only
// its own key, so the stored "Aktiviert=0" survives, and is applied once read.
TEST_F(UnreadAtStartUpTest, SettingsLockedAtStartUpAreNeverOverwrittenWithDefaults) {
    folder.writeBytes(L"Settings.ini", "[Optionen]\r\nMinimiert=0\r\nAktiviert=0\r\n");
    const std::wstring report = startWhileLocked(L"Settings.ini");
    ASSERT_FALSE(report.empty());
    EXPECT_NE(std::wstring::npos, report.find(L"Bis die Datei gelesen werden kann, gelten die Standardeinstellungen."))
        << toUtf8(report);
    EXPECT_EQ(deactivateCaption, app->text(ids::deakt)) << "the defaults hold meanwhile";

    lock.reset();
    app->click(ids::minimiert);
    EXPECT_EQ(0, iniOption(folder, L"Aktiviert"));
    EXPECT_EQ(1, iniOption(folder, L"Minimiert"));
    // Read at the next retry: scheduling goes off as stored, the click stays.
    EXPECT_TRUE(waitUntil([&] { return app->text(ids::deakt) == activateCaption; }, twoRetriesMs));
    EXPECT_FALSE(app->visible(ids::Image1));
    EXPECT_TRUE(app->checked(ids::minimiert));
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
    EXPECT_EQ(0, iniOption(folder, L"Aktiviert"));
}

// Settings.ini held at start-up with "Nachholen=1" stored: nothing is made up on the
// defaults, but the record is kept from the start, so that a run after this one does not
// make up what this one started; read late, the option watches from then on.
TEST_F(UnreadAtStartUpTest, SettingsLockedAtStartUpKeepTheRecordAndMakeNothingUp) {
    const LocalMoment now = calmMoment(40);
    const LocalMoment missed = momentAt(now.minuteStartUtc - 60 * fileTimeSecond);
    folder.writeList({weekdayTask(folder.probe(), missed, L"/nachholen")});
    folder.writeBytes(L"Settings.ini", "[Optionen]\r\nNachholen=1\r\n");
    // Seen to up to ten minutes ago: the probe's minute lies after it.
    const long long startedUnix = static_cast<long long>(now.minuteStartUtc / fileTimeSecond) - 11644473600LL;
    folder.writeBytes(L"Planerstand.txt", std::to_string(startedUnix - 600) + "\r\n");
    ASSERT_FALSE(startWhileLocked(L"Settings.ini").empty());
    const auto watchedUntil = [&] {
        const std::string record = folder.readBytes(L"Planerstand.txt").value_or("");
        return record.empty() ? 0LL : std::stoll(record.substr(0, record.find("\r\n")));
    };
    EXPECT_TRUE(waitUntil([&] { return watchedUntil() >= startedUnix; }, 5000)) << "the record is not kept";
    lock.reset();
    EXPECT_TRUE(waitUntil([&] { return app->checked(ids::nachholen); }, twoRetriesMs));
    Sleep(3000);
    EXPECT_TRUE(readProbeLog(folder.probeLog()).empty()) << "made up on the defaults, or when the option was read";
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
}

// Read late, the stored options are shown but not written back, and the window stays.
TEST_F(UnreadAtStartUpTest, SettingsReadLateAreShownWithoutBeingWritten) {
    const std::string stored = "[Optionen]\r\nMinimiert=1\r\nAktiviert=0\r\n";
    folder.writeBytes(L"Settings.ini", stored);
    ASSERT_FALSE(startWhileLocked(L"Settings.ini").empty());
    lock.reset();
    EXPECT_TRUE(waitUntil([&] { return app->checked(ids::minimiert); }, twoRetriesMs));
    EXPECT_EQ(activateCaption, app->text(ids::deakt));
    EXPECT_TRUE(IsWindowVisible(app->mainWindow()));
    EXPECT_FALSE(IsIconic(app->mainWindow()));
    EXPECT_EQ(std::optional<std::string>(stored), folder.readBytes(L"Settings.ini"));
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
}

// The list held at start-up with "Aktiviert=0" stored: the retry that reads the list
// while the report is still open starts nothing, since the options are read after it.
TEST_F(UnreadAtStartUpTest, ListReadUnderTheOpenReportStartsNothingBeforeTheOptionsAreRead) {
    folder.writeBytes(L"Settings.ini", "[Optionen]\r\nMinimiert=0\r\nAktiviert=0\r\n");
    const LocalMoment now = calmMoment(40);
    folder.writeList({weekdayTask(folder.probe(), now, L"jetzt")});
    lock.emplace(folder.file(L"Aufgabenliste.txt"));
    ASSERT_TRUE(lock->locked());
    ASSERT_NE(nullptr, start().waitMainWindow());  // created, not yet shown
    HWND report = waitMessageBox(app->processId(), applicationTitle, 20000);
    ASSERT_NE(nullptr, report);
    lock.reset();
    EXPECT_TRUE(waitUntil([&] { return app->listLines(ids::Ausgabe).size() == 1; }, twoRetriesMs));
    Sleep(2500);  // two of Planer's ticks, were it running
    answerMessageBox(report, IDOK);
    EXPECT_TRUE(waitUntil([&] { return app->text(ids::deakt) == activateCaption; }, 5000));
    Sleep(2500);
    EXPECT_TRUE(readProbeLog(folder.probeLog()).empty()) << "a task started while scheduling is off";
}

// A backup tool holds the moved-aside history open without sharing: the window comes
// without a box, and the status line goes without the last results.
TEST_F(UnreadAtStartUpTest, HistoryHeldOpenAtStartUpShowsNoBox) {
    folder.writeBytes(L"Protokoll.bak", "01.01.2026 06:00:00 | gestartet | C:\\Tools\\a.exe\r\n");
    folder.writeList({L"C:\\Tools\\a.exe|06:00:00|2|"});
    lock.emplace(folder.file(L"Protokoll.bak"));
    ASSERT_TRUE(lock->locked());
    ASSERT_NE(nullptr, start().waitVisibleMainWindow());
    EXPECT_FALSE(waitUntil([&] { return openMessageBox(app->processId()) != nullptr; }, 3000)) << "a box came";
    EXPECT_FALSE(app->text(ids::Statuszeile).empty());
}

}  // namespace
}  // namespace e2e
