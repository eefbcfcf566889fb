// One instance at a time, and the autostart value follows the program folder.
#include <cstdio>

#include "e2e_fixture.h"
#include "window_search.h"

namespace e2e {
namespace {

TEST_F(SchedulerTest, SecondStartEndsByItselfAfterRewritingTheAutostartValue) {
    const std::wstring oldFolderData = L"\"C:\\Alter Ordner\\scheduler.exe\"";
    writeAutostart(oldFolderData);
    SchedulerApp& first = start();
    ASSERT_NE(nullptr, first.waitVisibleMainWindow());
    EXPECT_TRUE(first.checked(ids::autorun));
    EXPECT_EQ(autostartData(folder.path()), readAutostart());

    // The program was moved meanwhile: a copy elsewhere starts while the first runs.
    writeAutostart(oldFolderData);
    ProgramFolder moved;
    SchedulerApp second(moved.scheduler(), moved.outside());
    const ULONGLONG startedAt = GetTickCount64();
    EXPECT_TRUE(second.waitExit(20000));
    std::printf("[ figure   ] second start ended after %llu ms\n",
                static_cast<unsigned long long>(GetTickCount64() - startedAt));

    EXPECT_EQ(autostartData(moved.path()), readAutostart());
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(first.answers());
    EXPECT_EQ(std::vector<HWND>{first.mainWindow()}, topLevelWindowsOfClass(ORVELTA_MAIN_CLASS));
}

}  // namespace
}  // namespace e2e
