// The "Bitte warten..." window in this process with a fake system: its layout,
// and that every activation asks again while the system refuses.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "Unit1.h"
#include "fake_session_system.h"

namespace {

void handlePendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::size_t exitRequests(const fakes::FakeSessionSystem& system) {
    return std::count(system.calls.begin(), system.calls.end(), "exitWindows flags=6 reason=0");
}

std::wstring textOf(HWND window) {
    wchar_t text[64] = L"";
    GetWindowTextW(window, text, 64);
    return text;
}

class SessionWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (other) DestroyWindow(other);
        // The form's end posts the quit message of its program; it is not this test's.
        handlePendingMessages();
    }

    fakes::FakeSessionSystem system;
    HWND other = nullptr;
};

TEST_F(SessionWindowTest, ToolWindowAtTheTopLeftShowsItsLabel) {
    TForm1 form(system, session::restartFlags);
    ASSERT_TRUE(form.create());
    EXPECT_TRUE(system.calls.empty());  // nothing happens before it shows

    RECT client{}, frame{};
    GetClientRect(form.hwnd(), &client);
    GetWindowRect(form.hwnd(), &frame);
    EXPECT_EQ(89, client.right);
    EXPECT_EQ(17, client.bottom);
    EXPECT_EQ(0, frame.left);
    EXPECT_EQ(0, frame.top);
    EXPECT_TRUE(GetWindowLongPtrW(form.hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(L"", textOf(form.hwnd()));
    HWND label = FindWindowExW(form.hwnd(), nullptr, L"STATIC", nullptr);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(L"Bitte warten...", textOf(label));
    RECT labelFrame{};
    GetWindowRect(label, &labelFrame);
    MapWindowPoints(HWND_DESKTOP, form.hwnd(), reinterpret_cast<POINT*>(&labelFrame), 2);
    EXPECT_EQ(8, labelFrame.left);
    EXPECT_EQ(0, labelFrame.top);
    EXPECT_EQ(71, labelFrame.right - labelFrame.left);
    EXPECT_EQ(13, labelFrame.bottom - labelFrame.top);
}

TEST_F(SessionWindowTest, RefusedRequestLeavesTheWindowAndEachActivationAsksAgain) {
    system.failing.insert("exitWindows");
    TForm1 form(system, session::restartFlags);
    ASSERT_TRUE(form.create());
    form.show();
    handlePendingMessages();
    EXPECT_EQ(1u, exitRequests(system));
    EXPECT_TRUE(IsWindowVisible(form.hwnd()));

    other = CreateWindowExW(0, L"STATIC", L"anderes Fenster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 200, 100,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, other);
    SetActiveWindow(other);
    handlePendingMessages();
    EXPECT_EQ(1u, exitRequests(system));  // losing the activation asks nothing

    SetActiveWindow(form.hwnd());
    handlePendingMessages();
    EXPECT_EQ(2u, exitRequests(system));
    EXPECT_TRUE(IsWindowVisible(form.hwnd()));
}

}  // namespace
