// The Info window: opened centred over the disabled main window, closed back to
// it, the smiley flip, and the two links opened through the shell.
#include <optional>
#include <string>

#include "e2e_fixture.h"
#include "probe_log.h"
#include "url_handler.h"
#include "user_input.h"
#include "wide_text.h"
#include "window_search.h"

namespace e2e {
namespace {

namespace info = info_ids;
constexpr DWORD waitMs = 15000;

// The product version the program's version resource carries.
std::wstring productVersion(const std::wstring& exe) {
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource. That leaves block empty, and the
    // function returns an empty string.
    std::string block(GetFileVersionInfoSizeW(exe.c_str(), &ignored), '\0');
    wchar_t* value = nullptr;
    UINT length = 0;
    // Only the one string table named in the query is read; if it is absent, the result is empty.
    if (block.empty() || !GetFileVersionInfoW(exe.c_str(), 0, DWORD(block.size()), &block[0]) ||
        !VerQueryValueW(block.data(), L"\\StringFileInfo\\040704B0\\ProductVersion", reinterpret_cast<void**>(&value),
                        &length))
        return {};
    // The string is copied into the returned wstring, because value points into block, which ends
    // with the function.
    return value;
}

POINT centre(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The midpoint in screen coordinates, rounded down by integer division: left 100 and right 301
    // give 200. The tests allow for this with a tolerance of 1.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A control's left edge in its window's client area.
LONG leftInClient(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // Mapping two points converts both corners of the rectangle from screen coordinates to the
    // parent's client area.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect.left;
}

class InfoWindowTest : public SchedulerTest {
protected:
    HWND openInfo() { return openInfoWindow(*app); }
    // A real click on a link of the Info window.
    void clickLink(HWND info, int id) {
        // The window comes to the front first, so that the real mouse click lands on the link and
        // not on a window above it.
        bringToFront(info);
        clickMiddle(GetDlgItem(info, id));
    }
};

TEST_F(InfoWindowTest, OpensCentredOverTheDisabledMainWindowFlipsAndClosesBackToIt) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    // Created hidden at start-up.
    ASSERT_EQ(1u, topLevelWindows(app.processId(), ORVELTA_INFO_CLASS).size());

    HWND info = openInfo();
    ASSERT_NE(nullptr, info);
    // Opening Info disables the main window until Info is closed.
    EXPECT_FALSE(IsWindowEnabled(app.mainWindow()));
    const POINT infoCentre = centre(info), mainCentre = centre(app.mainWindow());
    EXPECT_NEAR(mainCentre.x, infoCentre.x, 1);
    EXPECT_NEAR(mainCentre.y, infoCentre.y, 1);
    // Label1 is checked against the resource's product version and against a fixed text, so the
    // version resource and the label must agree.
    EXPECT_EQ(L"Orvelta scheduler v" + productVersion(folder.scheduler()), windowText(GetDlgItem(info, info::Label1)));
    EXPECT_EQ(L"Orvelta scheduler v0.2", windowText(GetDlgItem(info, info::Label1)));

    HWND smile = GetDlgItem(info, info::smile);
    EXPECT_EQ(L"(:", windowText(smile));
    // The flip moves the smiley's left edge from 8 to 4 and back, along with its text.
    EXPECT_EQ(8, leftInClient(smile));
    SendMessageW(GetDlgItem(info, info::Button1), BM_CLICK, 0, 0);
    EXPECT_EQ(L":)", windowText(smile));
    EXPECT_EQ(4, leftInClient(smile));
    SendMessageW(GetDlgItem(info, info::Button1), BM_CLICK, 0, 0);
    EXPECT_EQ(L"(:", windowText(smile));
    EXPECT_EQ(8, leftInClient(smile));

    // The close button only hides it; the main window is back in use.
    PostMessageW(info, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(info); }, waitMs));
    // Closing only hides the window; the handle stays valid, so the later openInfo can return the
    // same one.
    EXPECT_TRUE(IsWindow(info));
    EXPECT_TRUE(IsWindowEnabled(app.mainWindow()));
    EXPECT_TRUE(IsWindowVisible(app.mainWindow()));

    // Opened again, it keeps the smiley where the flips left it.
    ASSERT_EQ(info, openInfo());
    // Two flips returned the smiley to "(:", so this shows that the state survived hiding.
    EXPECT_EQ(L"(:", windowText(smile));
    EXPECT_FALSE(IsWindowEnabled(app.mainWindow()));
}

TEST_F(InfoWindowTest, LinksOpenTheirAddressesThroughTheShell) {
    // Each opened link adds one probe record, so counts 1 and 2 mark the mail link and then the
    // web link, in that order.
    const ProbeOpensLinks links(folder.probe());
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    HWND info = openInfo();
    ASSERT_NE(nullptr, info);

    // When the probe does not log the link, what the window shows says more.
    const auto opened = [&](std::size_t count) {
        // On timeout, the failure names the foreground window and any message box. It then returns
        // false, so that the ASSERT stops the test.
        if (waitUntil([&] { return readProbeLog(folder.probeLog()).size() == count; }, waitMs)) return true;
        const HWND box = openMessageBox(app.processId());
        ADD_FAILURE() << "link " << count << " not opened; in front: " << toUtf8(windowText(GetForegroundWindow()))
                      << (box ? "; box: " + toUtf8(messageBoxText(box)) : std::string("; no box"));
        return false;
    };
    clickLink(info, info::mail);
    ASSERT_TRUE(opened(1));
    clickLink(info, info::hp);
    ASSERT_TRUE(opened(2));
    const auto records = readProbeLog(folder.probeLog());
    EXPECT_EQ(std::vector<std::wstring>{L"mailto:kontakt@orvelta.example"}, records[0].arguments);
    EXPECT_EQ(std::vector<std::wstring>{L"https://www.orvelta.example"}, records[1].arguments);
    EXPECT_EQ(nullptr, openMessageBox(app.processId()));
}

TEST_F(InfoWindowTest, LinkWithoutAProgramShowsTheErrorReportAndTheWindowStaysUsable) {
    // mailto has no program for the length of this test, so the mail link must fail and the
    // failure must be reported.
    UrlHandler noMailProgram(L"mailto", std::nullopt);
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    HWND info = openInfo();
    ASSERT_NE(nullptr, info);

    clickLink(info, info::mail);
    HWND box = waitMessageBox(app.processId(), applicationTitle, waitMs);
    ASSERT_NE(nullptr, box);
    // The box text starts with the link and ": ", followed by the system's own message, which
    // varies. Only the prefix is compared exactly; the rest only has to be non-empty.
    const std::wstring prefix = L"mailto:kontakt@orvelta.example: ";
    const std::wstring text = messageBoxText(box);
    EXPECT_EQ(prefix, text.substr(0, prefix.size()));
    EXPECT_GT(text.size(), prefix.size()) << "the system's text is missing";
    answerMessageBox(box, IDOK);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); }, waitMs));

    // After the error, the Info window is still shown and its flip button still works.
    EXPECT_TRUE(IsWindowVisible(info));
    SendMessageW(GetDlgItem(info, info::Button1), BM_CLICK, 0, 0);
    EXPECT_EQ(L":)", windowText(GetDlgItem(info, info::smile)));
    PostMessageW(info, WM_CLOSE, 0, 0);
    // The close is posted, so the main window's re-enabling is waited for rather than checked at
    // once.
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(app.mainWindow()) != FALSE; }, waitMs));
}

}  // namespace
}  // namespace e2e
