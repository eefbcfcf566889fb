// One instance at a time, and the autostart value follows the program folder.
#include <cstdio>
#include <memory>

#include "e2e_fixture.h"
#include "window_search.h"

namespace e2e {
namespace {

TEST_F(SchedulerTest, SecondStartEndsByItselfAfterRewritingTheAutostartValue) {
    const std::wstring oldFolderData = L"\"C:\\Alter Ordner\\scheduler.exe\"";
    // A stale path is stored first, so the first start has something to rewrite.
    writeAutostart(oldFolderData);
    SchedulerApp& first = start();
    ASSERT_NE(nullptr, first.waitVisibleMainWindow());
    EXPECT_TRUE(first.checked(ids::autorun));
    EXPECT_EQ(autostartData(folder.path()), readAutostart());

    // The program was moved meanwhile: a copy elsewhere starts while the first runs.
    writeAutostart(oldFolderData);
    ProgramFolder moved;
    // The second start runs from another program folder while the first still runs, and it must
    // end by itself.
    SchedulerApp second(moved.scheduler(), moved.outside());
    const ULONGLONG startedAt = GetTickCount64();
    // A true result means it exited on its own within 20 s; the destructor would otherwise close
    // it.
    EXPECT_TRUE(second.waitExit(20000));
    std::printf("[ figure   ] second start ended after %llu ms\n",
                static_cast<unsigned long long>(GetTickCount64() - startedAt));

    EXPECT_EQ(autostartData(moved.path()), readAutostart());
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(first.answers());
    // Exactly one window of the main class is on the desktop, and it belongs to the first
    // instance.
    EXPECT_EQ(std::vector<HWND>{first.mainWindow()}, topLevelWindowsOfClass(ORVELTA_MAIN_CLASS));
}

TEST_F(SchedulerTest, TwentyStartsAtOnceLeaveOneInstanceWithItsWindowAndTheListIntact) {
    folder.writeList({L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\b.exe|07:30:00|261|-v",
                      L"C:\\Tools\\c.exe|08:00:00|D24.12.2030|"});
    const auto listBefore = folder.readBytes(L"Aufgabenliste.txt");
    std::vector<std::unique_ptr<SchedulerApp>> starts;
    // All twenty start back to back without waiting, so their single-instance checks overlap; any
    // constructor throws if a start fails.
    for (int i = 0; i < 20; ++i) starts.push_back(std::make_unique<SchedulerApp>(folder.scheduler(), folder.outside()));
    const auto stillRunning = [&] {
        std::vector<SchedulerApp*> running;
        for (const auto& start : starts)
            if (start->running()) running.push_back(start.get());
        return running;
    };
    const ULONGLONG startedAt = GetTickCount64();
    // Up to three minutes are allowed for all but one to end.
    EXPECT_TRUE(waitUntil([&] { return stillRunning().size() <= 1; }, 180000, 50));
    std::printf("[ figure   ] twenty starts: all but one ended after %llu ms\n",
                static_cast<unsigned long long>(GetTickCount64() - startedAt));
    Sleep(2000);  // and no other one is left behind later
    const std::vector<SchedulerApp*> running = stillRunning();
    // ASSERT stops here when none or several remain, since survivor needs exactly one.
    ASSERT_EQ(1u, running.size());
    SchedulerApp& survivor = *running.front();
    ASSERT_NE(nullptr, survivor.waitVisibleMainWindow());
    EXPECT_TRUE(survivor.answers());
    EXPECT_EQ(std::vector<HWND>{survivor.mainWindow()}, topLevelWindowsOfClass(ORVELTA_MAIN_CLASS));
    EXPECT_EQ(3u, survivor.listLines(ids::Ausgabe).size());
    // A byte comparison shows that none of the ended starts rewrote the list file.
    EXPECT_EQ(listBefore, folder.readBytes(L"Aufgabenliste.txt"));
}

}  // namespace
}  // namespace e2e
