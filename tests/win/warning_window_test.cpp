// The warning before the session ends, in this process: its layout and names,
// the keyboard, and the three ways it ends (cancelled, "Jetzt", count run out).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "accessibility.h"
#include "user_input.h"
#include "warning_window.h"

namespace {

// The program's message loop: the dialog keys first.
void handleDialogMessages(HWND dialog) {
    // Handles only the messages already queued, then returns without waiting; callers that need
    // time to pass loop around it with Sleep.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is skipped rather than ending the pump, so the test keeps control of the
        // loop.
        if (message.message == WM_QUIT) continue;
        // IsDialogMessageW turns Tab, Enter, Escape and Space into dialog actions. IsWindow covers
        // a dialog already destroyed by the choice just made, and a null dialog (as in TearDown)
        // sends every message to plain dispatch.
        if (dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Polls the choice every 10 ms, pumping messages in between, until it leaves Pending or
// `timeoutMs` has passed; a timeout of 3000 gives roughly 300 rounds. True when a choice was made
// in time.
bool decided(const WarningWindow& warning, DWORD timeoutMs) {
    // The handle is read once before the loop; after the window is destroyed, the pump's IsWindow
    // check stops sending messages to it.
    const HWND dialog = warning.hwnd();
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (warning.choice() == WarningWindow::Choice::Pending && GetTickCount64() < deadline) {
        handleDialogMessages(dialog);
        Sleep(10);
    }
    return warning.choice() != WarningWindow::Choice::Pending;
}

// Reads at most 255 characters plus the terminator; a failed call leaves the empty string.
std::wstring textOf(HWND window) {
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return text;
}

// The first child button whose caption is exactly `text`, or null when there is none.
HWND button(const WarningWindow& warning, const wchar_t* text) {
    return FindWindowExW(warning.hwnd(), nullptr, L"Button", text);
}

// With a null caption FindWindowExW matches any Static, so the first Static child is taken to be
// the countdown label.
HWND countdownLabel(const WarningWindow& warning) { return FindWindowExW(warning.hwnd(), nullptr, L"Static", nullptr); }

// Converts the child's screen rectangle into the parent's client coordinates, treating the RECT as
// its two corner POINTs.
RECT boundsIn(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class WarningWindowTest : public ::testing::Test {
protected:
    // Drains whatever messages the test left queued, so that they cannot reach the next test.
    void TearDown() override { handleDialogMessages(nullptr); }
};

TEST_F(WarningWindowTest, CentredOnTopWithTheCountAndTwoButtons) {
    WarningWindow warning(session::logoffProgram, 120);
    ASSERT_TRUE(warning.create());
    warning.show();
    handleDialogMessages(warning.hwnd());

    const HWND window = warning.hwnd();
    EXPECT_EQ(L"Abmelden", textOf(window));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT frame{}, area{};
    GetWindowRect(window, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // Compares the sums of the left and right edges instead of halving them: a difference of at
    // most 2 means the two centres are at most one pixel apart.
    EXPECT_LE(std::abs((frame.left + frame.right) - (area.left + area.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (area.top + area.bottom)), 2);

    const HWND label = countdownLabel(warning), now = button(warning, L"Jetzt"), cancel = button(warning, L"Abbrechen");
    ASSERT_TRUE(label && now && cancel);
    // 120 seconds is shown as minutes and seconds, 2:00.
    EXPECT_EQ(L"Abmelden in 2:00", textOf(label));
    // The buttons side by side under the count, inside the window, the same size.
    const RECT l = boundsIn(window, label), n = boundsIn(window, now), c = boundsIn(window, cancel);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_LE(l.bottom, n.top);
    EXPECT_EQ(n.top, c.top);
    EXPECT_LT(n.right, c.left);
    EXPECT_EQ(n.right - n.left, c.right - c.left);
    EXPECT_LE(c.right, client.right);
    EXPECT_LE(c.bottom, client.bottom);
    // The space left of "Jetzt" equals the space right of "Abbrechen", so the pair sits centred in
    // the client area.
    EXPECT_EQ(client.right - c.right, n.left);  // centred

    // Tahoma, and the longest count fits its label.
    LOGFONTW font{};
    // The button's font comes from WM_GETFONT, and GetObjectW fills in its LOGFONTW so the face
    // name can be checked.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(now, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(std::wstring(L"Tahoma"), font.lfFaceName);
    HDC dc = GetDC(label);
    // The label is measured in its own font, and the DC's previous object is selected back before
    // the DC is released.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    // 17 is the length of the literal; "60:00" is the widest count the label must hold.
    GetTextExtentPoint32W(dc, L"Abmelden in 60:00", 17, &extent);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    EXPECT_LE(extent.cx, l.right - l.left);
    EXPECT_LE(extent.cy, l.bottom - l.top);
}

TEST_F(WarningWindowTest, NamesForAScreenReaderAndTheKeyboardOrder) {
    // 90 seconds gives the count 1:30, which the label's accessible name must repeat.
    WarningWindow warning(session::poweroffProgram, 90);
    ASSERT_TRUE(warning.create());
    warning.show();
    handleDialogMessages(warning.hwnd());
    const HWND now = button(warning, L"Jetzt"), cancel = button(warning, L"Abbrechen");
    ASSERT_TRUE(now && cancel);
    EXPECT_EQ(L"Ausschalten", textOf(warning.hwnd()));
    // value_or makes a missing name fail with readable text instead of an empty optional.
    EXPECT_EQ(std::wstring(L"Jetzt"), e2e::accessibleName(now).value_or(L"(kein Name)"));
    EXPECT_EQ(std::wstring(L"Abbrechen"), e2e::accessibleName(cancel).value_or(L"(kein Name)"));
    EXPECT_EQ(std::wstring(L"Ausschalten in 1:30"),
              e2e::accessibleName(countdownLabel(warning)).value_or(L"(kein Name)"));

    // The focus starts on "Abbrechen"; Tab goes to "Jetzt" and back.
    EXPECT_EQ(cancel, GetFocus());
    // GetNextDlgTabItem with FALSE steps forward; with only two tab stops, each one leads to the
    // other.
    EXPECT_EQ(now, GetNextDlgTabItem(warning.hwnd(), cancel, FALSE));
    EXPECT_EQ(cancel, GetNextDlgTabItem(warning.hwnd(), now, FALSE));
    // The keys pressed below are meant for the warning, so it must be the foreground window first.
    ASSERT_TRUE(e2e::bringToFront(warning.hwnd()));
    e2e::pressKey(VK_TAB);
    handleDialogMessages(warning.hwnd());
    EXPECT_EQ(now, GetFocus());
    e2e::pressKey(VK_TAB);
    handleDialogMessages(warning.hwnd());
    EXPECT_EQ(cancel, GetFocus());
    EXPECT_EQ(WarningWindow::Choice::Pending, warning.choice());
}

// How each way out decides: real keys and clicks as the user gives them.
enum class Way { EscapeKey, CancelClick, CloseMessage, EnterOnCancel, NowClick, SpaceOnNow };

// One row per run: `name` becomes the test's name, `way` is the input given, and `choice` is the
// result it must produce.
struct WayCase {
    const char* name;
    Way way;
    WarningWindow::Choice choice;
};

class WarningWindowWays : public ::testing::TestWithParam<WayCase> {
protected:
    void TearDown() override { handleDialogMessages(nullptr); }
};

TEST_P(WarningWindowWays, EndTheWarningAsTheUserChose) {
    const WayCase& c = GetParam();
    WarningWindow warning(session::restartProgram, 60);
    ASSERT_TRUE(warning.create());
    warning.show();
    const HWND window = warning.hwnd();
    handleDialogMessages(window);
    ASSERT_TRUE(e2e::bringToFront(window));
    // Pumping both after showing and after bringing the window to front lets activation and focus
    // settle before any input arrives.
    handleDialogMessages(window);
    switch (c.way) {
    case Way::EscapeKey: e2e::pressKey(VK_ESCAPE); break;
    case Way::CancelClick: e2e::clickMiddle(button(warning, L"Abbrechen")); break;
    case Way::CloseMessage: PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    // Enter reaches "Abbrechen" only because the focus starts there, as the keyboard test checks.
    case Way::EnterOnCancel: e2e::pressKey(VK_RETURN); break;
    case Way::NowClick: e2e::clickMiddle(button(warning, L"Jetzt")); break;
    case Way::SpaceOnNow:
        // Tab moves the focus from "Abbrechen" to "Jetzt"; pumping in between lets that happen
        // before Space presses the focused button.
        e2e::pressKey(VK_TAB);
        handleDialogMessages(window);
        e2e::pressKey(VK_SPACE);
        break;
    }
    // Every way must decide within 3 seconds, and every way must also destroy the window.
    ASSERT_TRUE(decided(warning, 3000));
    EXPECT_EQ(c.choice, warning.choice());
    EXPECT_FALSE(IsWindow(window));
}

const WayCase wayCases[] = {
    {"EscapeCancels", Way::EscapeKey, WarningWindow::Choice::Cancel},
    {"AbbrechenCancels", Way::CancelClick, WarningWindow::Choice::Cancel},
    {"ClosingCancels", Way::CloseMessage, WarningWindow::Choice::Cancel},
    {"EnterPressesTheFocusedAbbrechen", Way::EnterOnCancel, WarningWindow::Choice::Cancel},
    {"JetztEndsTheSession", Way::NowClick, WarningWindow::Choice::Now},
    {"SpaceOnJetztEndsTheSession", Way::SpaceOnNow, WarningWindow::Choice::Now},
};

// Each case's name becomes the suffix of its test name; gtest needs these to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Warning, WarningWindowWays, ::testing::ValuesIn(wayCases),
                         [](const ::testing::TestParamInfo<WayCase>& info) { return std::string(info.param.name); });

TEST_F(WarningWindowTest, CountRunsDownEachSecondAndThenEndsTheSession) {
    // A count of 2 seconds keeps the run short while still leaving a moment at 0:01 to observe.
    WarningWindow warning(session::logoffProgram, 2);
    ASSERT_TRUE(warning.create());
    // The start time is taken before show, so the elapsed time covers the whole time the warning
    // is displayed.
    const ULONGLONG started = GetTickCount64();
    warning.show();
    const HWND label = countdownLabel(warning);
    EXPECT_EQ(L"Abmelden in 0:02", textOf(label));
    bool sawOneSecond = false;
    while (warning.choice() == WarningWindow::Choice::Pending && GetTickCount64() - started < 5000) {
        handleDialogMessages(warning.hwnd());
        // The label disappears with the window when the count ends, hence IsWindow; seeing 0:01
        // once is enough to prove an intermediate tick.
        if (IsWindow(label) && textOf(label) == L"Abmelden in 0:01") sawOneSecond = true;
        Sleep(10);
    }
    EXPECT_EQ(WarningWindow::Choice::Now, warning.choice());
    // The count must not end before its two seconds have passed.
    EXPECT_GE(GetTickCount64() - started, 2000u);
    EXPECT_TRUE(sawOneSecond);
}

// Another program may send the window a command; only its own "Jetzt" button ends the session.
TEST_F(WarningWindowTest, ForeignCommandDoesNotEndTheSession) {
    WarningWindow warning(session::logoffProgram, 60);
    ASSERT_TRUE(warning.create());
    warning.show();
    // Sent straight to the window procedure with the "Jetzt" id but no control handle in lParam;
    // the warning must leave the choice pending.
    SendMessageW(warning.hwnd(), WM_COMMAND, MAKEWPARAM(WarningWindow::nowId, BN_CLICKED), 0);
    handleDialogMessages(warning.hwnd());
    EXPECT_EQ(WarningWindow::Choice::Pending, warning.choice());
}

}  // namespace
