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
#include "tasks/launch_history.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

TEST(HistoryFile, LinesAreAppendedInTheAnsiCodePageWithCrLf) {
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=de_DE.UTF-8";
    TestFolder folder;
    platform::AnsiHistoryFile history(folder.file("Protokoll.txt"), folder.file("Protokoll.bak"));
    const tasks::Moment moment{"15.12.2026", "10:00:00", '3'};

    history.append(tasks::historyLine({moment, "C:\\B\xC3\xBCro\\a.exe", "/q", true, ""}));
    history.append(tasks::historyLine({moment, "C:\\fehlt.exe", "", false, "Nicht gefunden."}));

    EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.txt")),
              "15.12.2026 10:00:00 | gestartet | C:\\B\xFCro\\a.exe | /q\r\n"
              "15.12.2026 10:00:00 | nicht gestartet: Nicht gefunden. | C:\\fehlt.exe | \r\n");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"Protokoll.txt"});
}

TEST(HistoryFile, PastOneMegabyteTheFileBecomesTheBackupAndANewOneStarts) {
    struct Case {
        const char* name;
        std::size_t existing;  // bytes already in Protokoll.txt
        bool rotates;
    };
    const std::string line = "15.12.2026 10:00:00 | gestartet | C:\\a.exe | ";  // + CR LF
    const std::size_t lineBytes = line.size() + 2;
    const Case cases[] = {
        {"fits exactly", tasks::kHistoryLimit - lineBytes, false},
        {"one byte too many", tasks::kHistoryLimit - lineBytes + 1, true},
        {"already past the limit", tasks::kHistoryLimit + 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string old(c.existing, 'x');
        wintest::writeBytes(folder.file("Protokoll.txt"), old);
        wintest::writeBytes(folder.file("Protokoll.bak"), "older backup");

        platform::appendHistoryLine(folder.file("Protokoll.txt"), folder.file("Protokoll.bak"), line);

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
        platform::appendHistoryLine(folder.file("Protokoll.txt"), folder.file("Protokoll.bak"), "neu");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(toolkit::systemErrorText(ERROR_ACCESS_DENIED)),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(wintest::readBytes(folder.file("Protokoll.txt")), "alt\r\n");
}

// Starts that always succeed at once.
class CountingShellCall : public platform::ShellCall {
public:
    unsigned long open(HWND__*, const std::string&, const std::string&, const std::string&) override {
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
    for (DWORD begin = GetTickCount(); recorded < 3 && GetTickCount() - begin < 10000;) {
        MSG message;
        if (PeekMessageW(&message, window, kMessage, kMessage, PM_REMOVE)) {
            history.record(*platform::takeLaunchOutcome(message.lParam));
            ++recorded;
        } else {
            Sleep(5);
        }
    }
    DestroyWindow(window);

    EXPECT_EQ(recorded, 3);
    EXPECT_EQ(call->calls, 3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Protokoll.txt"), std::string::npos) << reports[0];
}

}  // namespace
