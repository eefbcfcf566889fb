// The launch history file: ANSI lines with CR LF appended, the move aside past
// 1 MB, and a history that cannot be written.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/history_file.h"
#include "platform/worker_shell.h"
#include "system/files.h"
#include "system/system_error.h"
#include "system/text_encoding.h"
#include "tasks/history/launch_history.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

TEST(HistoryFile, LinesAreAppendedInTheAnsiCodePageWithCrLf) {
    // The expected bytes below hold the path's character as the one cp1252 byte it becomes, so on
    // any other ANSI code page they would differ; the test stops here instead of failing on a
    // misleading comparison.
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=de_DE.UTF-8";
    TestFolder folder;
    // The backup path is passed in as well; this test appends well under the limit, so that file
    // is never created.
    platform::AnsiHistoryFile history(folder.file("Protokoll.txt"), folder.file("Protokoll.bak"));
    // The moment's third field does not appear in the written lines; only its date and time do.
    const tasks::Moment moment{"15.12.2026", "10:00:00", '3'};

    // The path arrives as UTF-8, and the file receives it in the ANSI code page, so its two-byte
    // sequence turns into the single byte 0xFC seen in the expected text.
    history.append(tasks::historyLine({moment, "C:\\B\xC3\xBCro\\a.exe", "/q", true, ""}));
    history.append(tasks::historyLine({moment, "C:\\fehlt.exe", "", false, "Nicht gefunden."}));

    // Each append adds CR LF itself; the failed start's empty arguments leave that line ending in
    // "| " just before the break.
    EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.txt")),
              "15.12.2026 10:00:00 | gestartet | C:\\B\xFCro\\a.exe | /q\r\n"
              "15.12.2026 10:00:00 | nicht gestartet: Nicht gefunden. | C:\\fehlt.exe | \r\n");
    // Appending below the limit creates no backup file.
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"Protokoll.txt"});
}

TEST(HistoryFile, PastOneMegabyteTheFileBecomesTheBackupAndANewOneStarts) {
    struct Case {
        const char* name;
        std::size_t existing;  // bytes already in Protokoll.txt
        bool rotates;
    };
    const std::string line = "15.12.2026 10:00:00 | gestartet | C:\\a.exe | ";  // + CR LF
    // The limit counts the line together with its CR LF: this line is 45 characters, so lineBytes
    // is 47, and an existing size of kHistoryLimit - 47 ends exactly at the limit and stays.
    const std::size_t lineBytes = line.size() + 2;
    const Case cases[] = {
        {"fits exactly", tasks::kHistoryLimit - lineBytes, false},
        {"one byte too many", tasks::kHistoryLimit - lineBytes + 1, true},
        {"already past the limit", tasks::kHistoryLimit + 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        // Filler with no line break; only its size matters, and the three cases put it just under,
        // just over and past the limit.
        const std::string old(c.existing, 'x');
        wintest::writeBytes(folder.file("Protokoll.txt"), old);
        // A backup already present shows what the move does to it: replaced by the old history
        // after a rotation, untouched otherwise.
        wintest::writeBytes(folder.file("Protokoll.bak"), "older backup");

        platform::AnsiHistoryFile history(folder.file("Protokoll.txt"), folder.file("Protokoll.bak"));
        // rotateFor sees the size before the line is added, so it must come first; append then
        // writes into the fresh or the existing Protokoll.txt.
        history.rotateFor(line);
        history.append(line);

        if (c.rotates) {
            EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.bak")), old);
            EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.txt")), line + "\r\n");
        } else {
            EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.bak")), "older backup");
            EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.txt")), old + line + "\r\n");
        }
    }
}

TEST(HistoryFile, AnUnwritableHistoryThrowsWithTheSystemsText) {
    TestFolder folder;
    wintest::writeBytes(folder.file("Protokoll.txt"), "alt\r\n");
    wintest::setReadOnly(folder.file("Protokoll.txt"), true);
    try {
        // The exception may come from the construction or from append; the catch accepts either,
        // as long as the system's text for access denied is in the message.
        platform::AnsiHistoryFile(folder.file("Protokoll.txt"), folder.file("Protokoll.bak")).append("neu");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(toolkit::systemErrorText(ERROR_ACCESS_DENIED)),
                  std::string::npos)
            << error.what();
    }
    // The failed write leaves the old content byte for byte.
    EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.txt")), "alt\r\n");
}

// What another program may do to the history's files while starts are recorded.
enum class Hindrance {
    BackupReadOnly,
    BackupHeldOpen,
    HistoryHeldOpen,
    HistoryHeldOpenForWriting,
    // The only hindrance that lets the move succeed; it checks how characters outside cp1252 are
    // written instead.
    CharactersWithoutAnsi
};

// Held open as a viewer or editor holds a file: sharing reading and writing but
// not deleting, so that the file cannot be renamed or replaced.
class HeldOpen {
public:
    // With OPEN_EXISTING a missing file gives INVALID_HANDLE_VALUE, which valid() reports; access
    // defaults to reading only.
    explicit HeldOpen(const std::string& path, DWORD access = GENERIC_READ)
        : handle_(CreateFileW(toolkit::widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() { close(); }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // The handle is reset after closing, so the destructor after an explicit close() closes
    // nothing twice.
    void close() {
        if (valid()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

TEST(HistoryFile, EveryLineReachesTheHistoryWhateverHoldsUpTheMoveAside) {
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=de_DE.UTF-8";
    struct Case {
        const char* name;
        Hindrance hindrance;
        bool moveRefused;
    };
    const Case cases[] = {
        {"Protokoll.bak read-only", Hindrance::BackupReadOnly, true},
        {"Protokoll.bak held open", Hindrance::BackupHeldOpen, true},
        {"Protokoll.txt held open without delete sharing", Hindrance::HistoryHeldOpen, true},
        {"Protokoll.txt held open for writing", Hindrance::HistoryHeldOpenForWriting, true},
        {"characters the code page lacks", Hindrance::CharactersWithoutAnsi, false},
    };
    const tasks::Moment moment{"15.12.2026", "10:00:00", '3'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string path = folder.file("Protokoll.txt"), backup = folder.file("Protokoll.bak");
        // Full: the next line asks for the move aside.
        const std::string old(tasks::kHistoryLimit - 20, 'x');
        wintest::writeBytes(path, old);
        wintest::writeBytes(backup, "older backup");
        std::unique_ptr<HeldOpen> held;
        if (c.hindrance == Hindrance::BackupReadOnly) wintest::setReadOnly(backup, true);
        if (c.hindrance == Hindrance::BackupHeldOpen) held = std::make_unique<HeldOpen>(backup);
        if (c.hindrance == Hindrance::HistoryHeldOpen) held = std::make_unique<HeldOpen>(path);
        if (c.hindrance == Hindrance::HistoryHeldOpenForWriting)
            held = std::make_unique<HeldOpen>(path, GENERIC_READ | GENERIC_WRITE);
        // A hold that failed to open would leave the case testing nothing, so it stops.
        if (held) ASSERT_TRUE(held->valid());

        platform::AnsiHistoryFile file(path, backup);
        std::vector<std::string> reports;
        // The callback collects every report text LaunchHistory gives instead of showing it.
        tasks::LaunchHistory history(file, [&](const std::string& text) { reports.push_back(text); });
        std::string expected;
        if (c.hindrance == Hindrance::CharactersWithoutAnsi) {
            // "\u0141\u00F3d\u017A", an arrow, and a Cyrillic reason: '?' for what cp1252 lacks.
            history.record({moment, "C:\\\xC5\x81\xC3\xB3" "d\xC5\xBA\\a.exe", "a \xE2\x86\x92 b", false,
                            "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB \xD0\xBD\xD0\xB5\xD1\x82"});
            expected += "15.12.2026 10:00:00 | nicht gestartet: ???? ??? | C:\\?\xF3" "d?\\a.exe | a ? b\r\n";
        }
        // Lines are recorded until the expected text reaches 150 bytes, so several records meet
        // the same refused move; in the code page case the loop starts with that line already
        // counted.
        for (int start = 1; expected.size() < 3 * 50; ++start) {
            const tasks::LaunchOutcome outcome{moment, "C:\\" + std::to_string(start) + ".exe", "", true, ""};
            history.record(outcome);
            expected += tasks::historyLine(outcome) + "\r\n";
        }
        // Released before the checks, so that the final record below finds nothing in the way of
        // the move.
        if (held) held->close();

        if (c.moveRefused) {
            // Refused: the filler stays and every new line follows it, taking the file past the
            // limit.
            EXPECT_EQ(wintest::readBytes(path), old + expected) << "the history grows past the limit";
            EXPECT_EQ(wintest::readBytes(backup), "older backup");
            // Several records hit the refused move, yet only the first one is reported.
            ASSERT_EQ(reports.size(), 1u) << "reported once";
            EXPECT_NE(reports[0].find("Protokoll.bak"), std::string::npos) << reports[0];
            EXPECT_NE(reports[0].find("weiter an das Protokoll"), std::string::npos) << reports[0];
        } else {
            // The move happened on the first record, so the history holds only the new lines and
            // the backup holds the filler.
            EXPECT_EQ(wintest::readBytes(path), expected);
            EXPECT_EQ(wintest::readBytes(backup), old);
            EXPECT_TRUE(reports.empty()) << reports.front();
        }

        // Once nothing holds it up, the next line moves the history aside.
        if (c.hindrance == Hindrance::BackupReadOnly) wintest::setReadOnly(backup, false);
        // In the refused cases the file is now well past the limit, so this record moves it aside
        // and starts a new one.
        const tasks::LaunchOutcome last{moment, "C:\\letzte.exe", "", true, ""};
        history.record(last);
        if (c.moveRefused) {
            EXPECT_EQ(wintest::readBytes(backup), old + expected);
            EXPECT_EQ(wintest::readBytes(path), tasks::historyLine(last) + "\r\n");
        } else {
            // Here the fresh history holds only about 150 bytes, far below the limit, so the line
            // is simply appended.
            EXPECT_EQ(wintest::readBytes(path), expected + tasks::historyLine(last) + "\r\n");
        }
        // A successful move after a refused one adds no second report.
        EXPECT_LE(reports.size(), 1u);
    }
}

// Starts that always succeed at once.
class CountingShellCall : public platform::ShellCall {
public:
    unsigned long open(HWND__*, const std::string&, const std::string&, const std::string&) override {
        // Interlocked, so the count stays exact if several calls arrive at once.
        InterlockedIncrement(&calls);
        return ERROR_SUCCESS;
    }
    volatile LONG calls = 0;
};

TEST(HistoryFile, AnUnwritableHistoryIsReportedOnceAndStartsGoOn) {
    TestFolder folder;
    wintest::writeBytes(folder.file("Protokoll.txt"), "");
    wintest::setReadOnly(folder.file("Protokoll.txt"), true);
    platform::AnsiHistoryFile file(folder.file("Protokoll.txt"), folder.file("Protokoll.bak"));
    std::vector<std::string> reports;
    tasks::LaunchHistory history(file, [&](const std::string& text) { reports.push_back(text); });

    const UINT kMessage = WM_APP + 8;
    // A message-only window (HWND_MESSAGE) receives posted messages without ever being shown.
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    auto call = std::make_shared<CountingShellCall>();
    platform::WorkerShell workers(call, kMessage);
    workers.setWindow(window);
    const tasks::Moment moment{"15.12.2026", "10:00:00", '3'};
    for (int start = 0; start < 3; ++start) workers.open({"C:\\a.exe", "", "C:\\", moment});

    // The window's side: each outcome goes to the history as it arrives.
    int recorded = 0;
    // Ends after three recorded outcomes or ten seconds; the unsigned tick difference stays right
    // even if GetTickCount wraps.
    for (DWORD begin = GetTickCount(); recorded < 3 && GetTickCount() - begin < 10000;) {
        MSG message;
        // Only kMessage is taken; one message may carry several finished outcomes, so recorded
        // counts outcomes rather than messages.
        if (PeekMessageW(&message, window, kMessage, kMessage, PM_REMOVE)) {
            for (const tasks::LaunchOutcome& outcome : workers.takeFinished()) {
                history.record(outcome);
                ++recorded;
            }
        } else {
            Sleep(5);
        }
    }
    DestroyWindow(window);

    EXPECT_EQ(recorded, 3);
    // All three starts reached the shell although every record failed to write.
    EXPECT_EQ(call->calls, 3);
    // Three failed writes to the read-only history, reported once.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Protokoll.txt"), std::string::npos) << reports[0];
}

}  // namespace
