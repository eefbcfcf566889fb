// The "Bitte warten..." window in this process with a fake system: its layout,
// that every activation asks again while the system refuses, and that it then
// shows the system's reason.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Unit1.h"
#include "fake_session_system.h"
#include "user_input.h"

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
    wchar_t text[512] = L"";
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring systemText(DWORD error) {
    wchar_t text[512] = L"";
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, 512, nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        text[--length] = L'\0';
    return text;
}

// The size a text takes in the label's font, on one line.
SIZE textExtent(HWND label, const std::wstring& text) {
    HDC dc = GetDC(label);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return size;
}

// Handles messages until the condition holds or the time is up; the condition once more at the end.
template <class Condition>
bool handleMessagesUntil(Condition condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition() && GetTickCount64() < deadline) {
        handlePendingMessages();
        Sleep(10);
    }
    return condition();
}

// A point of the window's close button, in its client coordinates (above the client area).
bool closeButtonPoint(HWND window, POINT& clientPoint) {
    RECT frame{};
    GetWindowRect(window, &frame);
    for (LONG y = frame.top; y < frame.top + 40 && y < frame.bottom; ++y) {
        for (LONG x = frame.right - 1; x > frame.left; --x) {
            if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                clientPoint = {x, y};
                ScreenToClient(window, &clientPoint);
                return true;
            }
        }
    }
    return false;
}

class SessionWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (other) DestroyWindow(other);
        // The form's end posts the quit message of its program; it is not this test's.
        handlePendingMessages();
    }

    // The restart program's window, shown while the system refuses every request.
    std::unique_ptr<TForm1> showRefused() {
        system.failing.insert("exitWindows");
        auto form = std::make_unique<TForm1>(system, session::restartFlags);
        if (!form->create()) return nullptr;
        form->show();
        handlePendingMessages();
        return form;
    }

    // Another window of this program, shown; false when it cannot be created.
    bool showOther() {
        other = CreateWindowExW(0, L"STATIC", L"anderes Fenster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 200,
                                100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        return other != nullptr;
    }

    // The refused window brought to the front; its requests so far in `requests`.
    HWND refusedInFront(std::unique_ptr<TForm1>& form, std::size_t& requests) {
        form = showRefused();
        if (!form || !e2e::bringToFront(form->hwnd())) return nullptr;
        handlePendingMessages();
        requests = exitRequests(system);
        return form->hwnd();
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
    const std::unique_ptr<TForm1> shown = showRefused();
    ASSERT_NE(nullptr, shown);
    TForm1& form = *shown;
    EXPECT_EQ(1u, exitRequests(system));
    EXPECT_TRUE(IsWindowVisible(form.hwnd()));

    ASSERT_TRUE(showOther());
    SetActiveWindow(other);
    handlePendingMessages();
    EXPECT_EQ(1u, exitRequests(system));  // losing the activation asks nothing

    SetActiveWindow(form.hwnd());
    handlePendingMessages();
    EXPECT_EQ(2u, exitRequests(system));
    EXPECT_TRUE(IsWindowVisible(form.hwnd()));
}

// A user dismisses the refused window of the background: the click on its close button
// activates it first, and that activation must not end the session.
TEST_F(SessionWindowTest, ClosingTheInactiveRefusedWindowAsksNothing) {
    const std::unique_ptr<TForm1> shown = showRefused();
    ASSERT_NE(nullptr, shown);
    const HWND form = shown->hwnd();
    ASSERT_TRUE(showOther());
    ASSERT_TRUE(e2e::bringToFront(other));
    handlePendingMessages();
    ASSERT_EQ(1u, exitRequests(system));

    POINT close{};
    ASSERT_TRUE(closeButtonPoint(form, close));
    e2e::clickClientPoint(form, close);
    EXPECT_TRUE(handleMessagesUntil([&] { return !IsWindow(form); }, 3000)) << "the close button left the window";
    EXPECT_EQ(1u, exitRequests(system));
}

TEST_F(SessionWindowTest, AltF4AsksNothing) {
    std::unique_ptr<TForm1> shown;
    std::size_t before = 0;
    const HWND form = refusedInFront(shown, before);
    ASSERT_NE(nullptr, form);
    e2e::pressWithAlt(VK_F4);
    EXPECT_TRUE(handleMessagesUntil([&] { return !IsWindow(form); }, 3000)) << "Alt+F4 left the window";
    EXPECT_EQ(before, exitRequests(system));
}

// After a refusal the window is usually the active one: a click in it tries again all the same.
TEST_F(SessionWindowTest, ClickInsideTheRefusedWindowAsksAgain) {
    std::unique_ptr<TForm1> shown;
    std::size_t before = 0;
    const HWND form = refusedInFront(shown, before);
    ASSERT_NE(nullptr, form);

    e2e::clickMiddle(form);
    EXPECT_TRUE(handleMessagesUntil([&] { return exitRequests(system) == before + 1; }, 3000));
    // From another window: the click that activates it asks once, not twice.
    ASSERT_TRUE(showOther());
    ASSERT_TRUE(e2e::bringToFront(other));
    handlePendingMessages();
    e2e::clickMiddle(form);
    handleMessagesUntil([&] { return false; }, 300);
    EXPECT_EQ(before + 2, exitRequests(system));
    EXPECT_TRUE(IsWindow(form));
}

TEST_F(SessionWindowTest, RefusedRequestShowsTheSystemsReasonInTheGrownWindow) {
    const std::unique_ptr<TForm1> shown = showRefused();
    ASSERT_NE(nullptr, shown);
    TForm1& form = *shown;
    EXPECT_EQ(1u, exitRequests(system));

    HWND label = FindWindowExW(form.hwnd(), nullptr, L"STATIC", nullptr);
    ASSERT_NE(nullptr, label);
    const std::wstring reason = systemText(fakes::FakeSessionSystem::refusedError);
    ASSERT_FALSE(reason.empty());
    EXPECT_EQ(reason, textOf(label));
    // The whole text shows: the label holds it, the window holds the label with its margins.
    const SIZE text = textExtent(label, reason);
    RECT labelFrame{}, client{};
    GetWindowRect(label, &labelFrame);
    MapWindowPoints(HWND_DESKTOP, form.hwnd(), reinterpret_cast<POINT*>(&labelFrame), 2);
    GetClientRect(form.hwnd(), &client);
    const int lines = (text.cx + 399) / 400;  // wrapped at 400 pixels
    EXPECT_GE(labelFrame.right - labelFrame.left, lines == 1 ? text.cx : 300);
    EXPECT_GE(labelFrame.bottom - labelFrame.top, lines * text.cy);
    EXPECT_EQ(8, labelFrame.left);
    EXPECT_GE(client.right, labelFrame.right + 10);
    EXPECT_GE(client.bottom, labelFrame.bottom);
    EXPECT_GT(client.right, 89);
    RECT frame{};
    GetWindowRect(form.hwnd(), &frame);
    EXPECT_EQ(0, frame.left);
    EXPECT_EQ(0, frame.top);
}

TEST_F(SessionWindowTest, AcceptedRequestKeepsWaiting) {
    TForm1 form(system, session::logoffFlags);
    ASSERT_TRUE(form.create());
    form.show();
    handlePendingMessages();
    EXPECT_EQ(1u, std::count(system.calls.begin(), system.calls.end(), "exitWindows flags=4 reason=0"));
    HWND label = FindWindowExW(form.hwnd(), nullptr, L"STATIC", nullptr);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(L"Bitte warten...", textOf(label));
    RECT client{};
    GetClientRect(form.hwnd(), &client);
    EXPECT_EQ(89, client.right);
    EXPECT_EQ(17, client.bottom);
}

}  // namespace
