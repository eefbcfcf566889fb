// The single-instance guard over a named semaphore.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "system/single_instance.h"

namespace {

std::string uniqueName() {
    return "Orvelta-WinTests-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount());
}

TEST(SingleInstance, SecondCreationReportsTheFirst) {
    const std::string name = uniqueName();
    auto first = std::make_unique<toolkit::SingleInstanceSemaphore>(name);
    EXPECT_FALSE(first->anotherInstanceRunning());
    {
        toolkit::SingleInstanceSemaphore second(name);
        EXPECT_TRUE(second.anotherInstanceRunning());
    }
    // The second one closed its handle at once, the first keeps the semaphore alive.
    toolkit::SingleInstanceSemaphore third(name);
    EXPECT_TRUE(third.anotherInstanceRunning());

    first.reset();
    // With the first gone no handle is left, so a new start is the only instance.
    toolkit::SingleInstanceSemaphore fourth(name);
    EXPECT_FALSE(fourth.anotherInstanceRunning());
}

TEST(SingleInstance, TheSemaphoreHasCountZeroAndMaximumOne) {
    const std::string name = uniqueName();
    toolkit::SingleInstanceSemaphore guard(name);
    ASSERT_FALSE(guard.anotherInstanceRunning());
    HANDLE same = OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, FALSE,
                                 std::wstring(name.begin(), name.end()).c_str());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(WaitForSingleObject(same, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // count 0
    LONG previous = -1;
    EXPECT_TRUE(ReleaseSemaphore(same, 1, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(same, 1, &previous));  // beyond the maximum of 1
    CloseHandle(same);
}

TEST(SingleInstance, ANameThatCannotBeCreatedCountsAsNoOtherInstance) {
    // A backslash names a namespace that does not exist: creation fails outright.
    const std::string name = "KeinNamensraum\\" + uniqueName();
    ASSERT_EQ(CreateSemaphoreW(nullptr, 0, 1, std::wstring(name.begin(), name.end()).c_str()), nullptr);
    toolkit::SingleInstanceSemaphore guard(name);
    EXPECT_FALSE(guard.anotherInstanceRunning());
}

}  // namespace
