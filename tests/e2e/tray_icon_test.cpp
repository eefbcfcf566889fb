// The notification-area icon: minimising puts the program there without a
// taskbar button, a left click brings the window back, the right-click menu
// toggles, shows and ends, and a restarted desktop shell gets the icon again.
#include <algorithm>
#include <memory>
#include <vector>

#include "e2e_fixture.h"
#include "notification_area.h"
#include "popup_menus.h"
#include "screenshot.h"
#include "user_input.h"

namespace e2e {
namespace {

constexpr DWORD waitMs = 15000;
// Beyond the next try of the scheduler's retries, every five seconds.
constexpr DWORD retryWaitMs = 12000;
// Long enough for the scheduler to have acted on a refused icon.
constexpr DWORD settleMs = 1000;

// Minimised as by the title bar's button.
void minimise(SchedulerApp& app) { PostMessageW(app.mainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }

bool inNotificationArea(SchedulerApp& app) {
    return trayIconPresent(app.mainWindow()) && !hasTaskbarButton(app.processId()) &&
           !IsWindowVisible(app.mainWindow());
}

bool backOnScreen(SchedulerApp& app) {
    return IsWindowVisible(app.mainWindow()) && !IsIconic(app.mainWindow()) && hasTaskbarButton(app.processId()) &&
           !trayIconPresent(app.mainWindow());
}

// The notification-area menu: three items, a separator, "Beenden".
enum class TrayItem { Toggle, Show, History, Quit };

// Width of a menu text in the system's menu font, as the menu measures it.
int menuTextWidth(const std::wstring& text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC screen = GetDC(nullptr);
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), int(text.size()), &size);
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// A picture of the open menu: 24-bit rows, bottom-up.
struct MenuPicture {
    int width = 0, height = 0;
    std::vector<BYTE> pixels;

    // The rows around the middle of item `item` of four (a separator among them is
    // about half an item high, so a sixteenth of the height either side stays inside).
    std::vector<BYTE> itemBand(int item) const {
        const int stride = (width * 3 + 3) & ~3;
        const int middle = height * (2 * item + 1) / 8, reach = height / 16;
        std::vector<BYTE> band;
        for (int row = middle - reach; row <= middle + reach; ++row) {
            const auto start = pixels.begin() + std::ptrdiff_t(height - 1 - row) * stride;
            band.insert(band.end(), start, start + stride);
        }
        return band;
    }
};

class TrayIconTest : public SchedulerTest {
protected:
    // A right click on the icon; the open menu, or nullptr.
    HWND openMenu() {
        sendTrayMouse(app->mainWindow(), WM_RBUTTONDOWN);
        return waitPopupMenu(app->processId(), waitMs);
    }
    // The menu as it shows, closed again with Esc; empty when none opened.
    MenuPicture menuPicture() {
        MenuPicture picture;
        HWND menu = openMenu();
        if (!menu) return picture;
        Sleep(300);  // painted
        RECT rect{};
        GetWindowRect(menu, &rect);
        picture = {rect.right - rect.left, rect.bottom - rect.top, windowPixels(menu)};
        pressKey(VK_ESCAPE);
        waitUntil([&] { return !IsWindowVisible(menu); }, waitMs);
        return picture;
    }
    // Clicks the item (0 = first) of the four; false when no menu opened or it stayed open.
    bool choose(TrayItem item) {
        HWND menu = openMenu();
        return menu && chooseMenuItem(menu, int(item), 4);
    }
};

TEST_F(TrayIconTest, MinimisingMovesTheWindowIntoTheNotificationAreaAndALeftClickBringsItBack) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    EXPECT_TRUE(hasTaskbarButton(app.processId()));
    EXPECT_FALSE(trayIconPresent(app.mainWindow()));

    for (int round = 0; round < 2; ++round) {
        minimise(app);
        EXPECT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs)) << "round " << round;
        sendTrayMouse(app.mainWindow(), WM_LBUTTONDOWN);
        EXPECT_TRUE(waitUntil([&] { return backOnScreen(app); }, waitMs)) << "round " << round;
        EXPECT_FALSE(IsIconic(app.mainWindow()));
    }
    // Other mouse messages leave the window alone.
    minimise(app);
    ASSERT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs));
    sendTrayMouse(app.mainWindow(), WM_MOUSEMOVE);
    sendTrayMouse(app.mainWindow(), WM_LBUTTONUP);
    EXPECT_TRUE(app.answers());
    EXPECT_TRUE(inNotificationArea(app));

    // The close button's message ends the program from the notification area and takes the icon along.
    HWND main = app.mainWindow();
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.waitExit(waitMs));
    EXPECT_FALSE(trayIconPresent(main));
}

TEST_F(TrayIconTest, MinimisedStartEndsInTheNotificationArea) {
    folder.writeBytes(L"Settings.ini", "[Optionen]\r\nMinimiert=1\r\nAktiviert=1\r\n");
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow());
    // The minimised start ends by ticking "minimiert starten".
    EXPECT_TRUE(waitUntil([&] { return inNotificationArea(app) && app.checked(ids::minimiert); }, waitMs));

    sendTrayMouse(app.mainWindow(), WM_LBUTTONDOWN);
    EXPECT_TRUE(waitUntil([&] { return backOnScreen(app); }, waitMs));
}

TEST_F(TrayIconTest, MenuTogglesShowsTheWindowAndEndsTheProgram) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    minimise(app);
    ASSERT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs));
    const MenuPicture active = menuPicture();
    ASSERT_FALSE(active.pixels.empty()) << "no menu on a right click";
    // The widest caption fits.
    EXPECT_GT(active.width, menuTextWidth(L"Protokoll anzeigen"));

    // The first item is the activation toggle, saved like the button's.
    ASSERT_TRUE(choose(TrayItem::Toggle));
    EXPECT_TRUE(waitUntil([&] { return iniOption(folder, L"Aktiviert") == 0; }, waitMs));
    EXPECT_EQ(activateCaption, app.text(ids::deakt));
    EXPECT_FALSE(app.visible(ids::Image1));
    EXPECT_TRUE(inNotificationArea(app));

    // Its caption now reads "Aktivieren": the first item looks different, the second the same.
    const MenuPicture inactive = menuPicture();
    ASSERT_EQ(active.width, inactive.width);
    ASSERT_EQ(active.height, inactive.height);
    EXPECT_NE(active.itemBand(0), inactive.itemBand(0));
    EXPECT_EQ(active.itemBand(1), inactive.itemBand(1));

    // "Anzeigen"
    ASSERT_TRUE(choose(TrayItem::Show));
    EXPECT_TRUE(waitUntil([&] { return backOnScreen(app); }, waitMs));

    // "Beenden" ends the program, leaves no icon and saves nothing more.
    minimise(app);
    ASSERT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs));
    const auto settings = folder.readBytes(L"Settings.ini");
    HWND main = app.mainWindow();
    ASSERT_TRUE(choose(TrayItem::Quit));
    EXPECT_TRUE(app.waitExit(waitMs));
    EXPECT_FALSE(trayIconPresent(main));
    EXPECT_EQ(settings, folder.readBytes(L"Settings.ini"));
    EXPECT_FALSE(folder.readBytes(L"Aufgabenliste.txt").has_value());
}

TEST_F(TrayIconTest, RestartedDesktopShellGetsTheIconBackOnlyWhileTheProgramSitsThere) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    broadcastTaskbarCreated();
    EXPECT_TRUE(app.answers());
    EXPECT_FALSE(trayIconPresent(app.mainWindow()));

    minimise(app);
    ASSERT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs));
    deleteTrayIcon(app.mainWindow());
    ASSERT_FALSE(trayIconPresent(app.mainWindow()));
    broadcastTaskbarCreated();
    EXPECT_TRUE(waitUntil([&] { return trayIconPresent(app.mainWindow()); }, waitMs));
    EXPECT_FALSE(hasTaskbarButton(app.processId()));

    sendTrayMouse(app.mainWindow(), WM_LBUTTONDOWN);
    EXPECT_TRUE(waitUntil([&] { return backOnScreen(app); }, waitMs));
}

// The desktop shell restarts and its new notification area refuses the icon at
// first: the hidden program comes back as a taskbar button until the area takes it.
TEST_F(TrayIconTest, IconRefusedByARestartedShellBringsTheTaskbarButtonBack) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    minimise(app);
    ASSERT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs));
    deleteTrayIcon(app.mainWindow());
    auto area = std::make_unique<RefusingNotificationArea>();
    ASSERT_TRUE(area->ready());
    broadcastTaskbarCreated();
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(app.mainWindow()) && hasTaskbarButton(app.processId()); },
                          waitMs));
    EXPECT_TRUE(IsIconic(app.mainWindow()));
    area.reset();
    broadcastTaskbarCreated();
    EXPECT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs));
}

// With no notification area to take the icon (the desktop shell is not ready at
// logon), the minimised start keeps its taskbar button instead of vanishing; the
// icon is tried again on a timer, and comes when an area announces itself.
TEST_F(TrayIconTest, MinimisedStartWithoutANotificationAreaKeepsItsTaskbarButtonUntilAnAreaComes) {
    folder.writeBytes(L"Settings.ini", "[Optionen]\r\nMinimiert=1\r\nAktiviert=1\r\n");
    auto area = std::make_unique<RefusingNotificationArea>();
    ASSERT_TRUE(area->ready());
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow());
    ASSERT_TRUE(waitUntil([&] { return IsIconic(app.mainWindow()) && app.checked(ids::minimiert) && area->refused() > 0; },
                          waitMs));
    Sleep(settleMs);
    EXPECT_TRUE(IsWindowVisible(app.mainWindow()));
    EXPECT_TRUE(hasTaskbarButton(app.processId()));
    // Tried again on its timer, without a word.
    const LONG refused = area->refused();
    EXPECT_TRUE(waitUntil([&] { return area->refused() > refused; }, retryWaitMs));
    EXPECT_TRUE(IsIconic(app.mainWindow()));
    EXPECT_TRUE(hasTaskbarButton(app.processId()));
    EXPECT_EQ(nullptr, openMessageBox(app.processId()));

    // A click on the taskbar button restores the window; minimised again, it keeps its button.
    PostMessageW(app.mainWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(app.mainWindow()) && !IsIconic(app.mainWindow()); }, waitMs));
    minimise(app);
    EXPECT_TRUE(waitUntil([&] { return IsIconic(app.mainWindow()) && area->refused() > refused + 1; }, waitMs));
    Sleep(settleMs);
    EXPECT_TRUE(IsWindowVisible(app.mainWindow()));
    EXPECT_TRUE(hasTaskbarButton(app.processId()));

    // The desktop shell starts and announces its notification area: the icon comes, the button goes.
    area.reset();
    broadcastTaskbarCreated();
    EXPECT_TRUE(waitUntil([&] { return inNotificationArea(app); }, waitMs));
    sendTrayMouse(app.mainWindow(), WM_LBUTTONDOWN);
    EXPECT_TRUE(waitUntil([&] { return backOnScreen(app); }, waitMs));
}

// An area that appears without announcing itself is found by the next try of the timer.
TEST_F(TrayIconTest, IconRefusedWhenMinimisingComesWithTheNextTry) {
    auto area = std::make_unique<RefusingNotificationArea>();
    ASSERT_TRUE(area->ready());
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    minimise(app);
    ASSERT_TRUE(waitUntil([&] { return IsIconic(app.mainWindow()) && area->refused() > 0; }, waitMs));
    Sleep(settleMs);
    EXPECT_TRUE(hasTaskbarButton(app.processId()));
    area.reset();
    EXPECT_TRUE(waitUntil([&] { return inNotificationArea(app); }, retryWaitMs));
}

}  // namespace
}  // namespace e2e
