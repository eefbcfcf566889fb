// The window without a mouse and with a screen reader: Tab in reading order with
// a visible focus, Enter and Delete on a list line, the context menu from the
// keyboard, Esc on the Info window, and the names a screen reader announces.
#include <algorithm>
#include <string>
#include <vector>

#include "accessibility.h"
#include "build_files.h"
#include "e2e_fixture.h"
#include "editor_steps.h"
#include "screenshot.h"
#include "url_handler.h"
#include "user_input.h"
#include "wide_text.h"
#include "window_search.h"
#include "list_lines.h"

namespace e2e {
namespace {

namespace info = info_ids;
constexpr DWORD waitMs = 15000;

// The name of a control's id, for messages.
std::string nameOf(int id) { return std::to_string(id); }

class KeyboardTest : public SchedulerTest {
protected:
    // Tab until the focus comes back to where it began; the ids in order. Tab from a
    // window whose focus is on `first`.
    std::vector<int> tabWalk(int first) {
        std::vector<int> ids{first};
        for (int step = 0; step < 40; ++step) {
            HWND before = focusOfThread(app->mainWindow());
            pressKey(VK_TAB);
            waitUntil([&] { return focusOfThread(app->mainWindow()) != before; }, 2000);
            const int id = GetDlgCtrlID(focusOfThread(app->mainWindow()));
            if (id == first) break;
            ids.push_back(id);
        }
        return ids;
    }
    HWND openInfo() { return openInfoWindow(*app); }
};

TEST_F(KeyboardTest, TabGoesThroughTheRowsTopToBottomLeftToRightWithAVisibleFocus) {
    folder.writeList({L"C:\\Werkzeuge\\Sicherung.exe|08:00:00|2|"});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(bringToFront(app.mainWindow()));
    clickMiddle(app.control(ids::programmpfad));
    ASSERT_TRUE(waitUntil([&] { return focusOfThread(app.mainWindow()) == app.control(ids::programmpfad); }, waitMs));

    // Hidden controls (the parameter field, the date picker) are passed over.
    const std::vector<int> rows = {ids::programmpfad, ids::Durchsuchen, ids::Add,
                                   ids::zeig, ids::Edit,
                                   ids::RadioButton1, ids::Del,
                                   ids::PickTime, ids::mo, ids::di, ids::mi, ids::don, ids::fr, ids::sa, ids::so,
                                   ids::Ausgabe,
                                   ids::autorun, ids::BList, ids::nfo, ids::deakt,
                                   ids::minimiert,
                                   ids::nachholen,
                                   ids::nichtDoppelt,
                                   ids::aufwecken};
    const std::vector<int> walked = tabWalk(ids::programmpfad);
    std::vector<std::string> expectedNames, walkedNames;
    for (int id : rows) expectedNames.push_back(nameOf(id));
    for (int id : walked) walkedNames.push_back(nameOf(id));
    EXPECT_EQ(expectedNames, walkedNames);

    // A weekday box, drawn without text, shows that it has the focus.
    HWND monday = app.control(ids::mo);
    SetFocus(nullptr);
    clickMiddle(app.control(ids::programmpfad));
    for (int step = 0; step < 10 && focusOfThread(app.mainWindow()) != monday; ++step) pressKey(VK_TAB);
    ASSERT_EQ(monday, focusOfThread(app.mainWindow()));
    Sleep(300);
    const std::vector<BYTE> focused = windowPixels(monday);
    // For a look: beside the driver, keyboard-focus.bmp.
    EXPECT_TRUE(saveWindowPicture(app.mainWindow(), ownFolder() + L"keyboard-focus.bmp"));
    pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil([&] { return focusOfThread(app.mainWindow()) == app.control(ids::di); }, waitMs));
    Sleep(300);
    const std::vector<BYTE> left = windowPixels(monday);
    ASSERT_FALSE(focused.empty());
    EXPECT_NE(focused, left) << "the focus on the Monday box cannot be seen";
    EXPECT_FALSE(app.checked(ids::mo));
    // Space ticks the box that has the focus.
    pressKey(VK_SPACE);
    EXPECT_TRUE(waitUntil([&] { return app.checked(ids::di); }, waitMs));
}

TEST_F(KeyboardTest, EnterEditsTheLineAndDeleteDeletesIt) {
    folder.writeList({L"C:\\Werkzeuge\\Sicherung.exe|08:00:00|2|", L"C:\\Werkzeuge\\Bericht.exe|07:30:00|3|"});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(clickTaskLine(app, 0));
    pressKey(VK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return app.text(ids::Edit) == L"Abbrechen"; }, waitMs));
    EXPECT_EQ(L"C:\\Werkzeuge\\Sicherung.exe", app.text(ids::programmpfad));
    // The list is locked while the line is edited: the focus went to the first field, and Tab goes on from there.
    EXPECT_EQ(app.control(ids::programmpfad), focusOfThread(app.mainWindow()));
    pressKey(VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return focusOfThread(app.mainWindow()) == app.control(ids::Durchsuchen); }, waitMs));
    app.click(ids::Edit);  // cancel
    ASSERT_EQ(L"Bearbeiten", app.text(ids::Edit));
    // Back on the line that was edited, highlighted.
    EXPECT_TRUE(waitUntil([&] { return focusOfThread(app.mainWindow()) == app.control(ids::Ausgabe); }, waitMs));
    EXPECT_EQ(0, listSelection(app.control(ids::Ausgabe)));

    ASSERT_TRUE(clickTaskLine(app, 1));
    pressKey(VK_DELETE);
    EXPECT_TRUE(waitUntil([&] { return app.listLines(ids::Ausgabe).size() == 1; }, waitMs));
    EXPECT_EQ(listFileBytes({L"C:\\Werkzeuge\\Sicherung.exe|08:00:00|2|"}), folder.readBytes(L"Aufgabenliste.txt"));
}

// The arrows and the first letters of a line move the highlight, a click beside the lines
// does not, and the program follows it: Delete then deletes the line reached that way.
TEST_F(KeyboardTest, ArrowsAndFirstLettersMoveToALineAndDeleteTakesThatLine) {
    folder.writeList({L"C:\\Werkzeuge\\Sicherung.exe|08:00:00|2|", L"D:\\Bericht.exe|07:30:00|3|",
                      L"E:\\Aufräumen.exe|09:00:00|4|"});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    HWND list = app.control(ids::Ausgabe);
    ASSERT_TRUE(clickTaskLine(app, 0));
    // As in a list box, a click beside the lines leaves the highlight where it is.
    RECT client{};
    GetClientRect(list, &client);
    clickClientPoint(list, {20, client.bottom - 4});
    Sleep(300);
    EXPECT_EQ(0, listSelection(list));
    pressKey(VK_DOWN);
    EXPECT_TRUE(waitUntil([&] { return listSelection(list) == 1; }, waitMs));
    typeText(L"e");
    ASSERT_TRUE(waitUntil([&] { return listSelection(list) == 2; }, waitMs)) << "at line " << listSelection(list);
    pressKey(VK_DELETE);
    EXPECT_TRUE(waitUntil([&] { return app.listLines(ids::Ausgabe).size() == 2; }, waitMs));
    EXPECT_EQ(listFileBytes({L"C:\\Werkzeuge\\Sicherung.exe|08:00:00|2|", L"D:\\Bericht.exe|07:30:00|3|"}),
              folder.readBytes(L"Aufgabenliste.txt"));
}

// As a dialog does, the window gives the focus back to the control that had it when
// it was left: for the Info window and for another program.
TEST_F(KeyboardTest, FocusComesBackToTheControlThatHadItWhenTheWindowIsActiveAgain) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    HWND infoWindow = openInfo();
    ASSERT_NE(nullptr, infoWindow);
    ASSERT_TRUE(bringToFront(infoWindow));
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(infoWindow); }, waitMs));
    // "Info" was clicked: the button had the focus when the window was left.
    EXPECT_TRUE(waitUntil([&] { return focusOfThread(app.mainWindow()) == app.control(ids::nfo); }, waitMs))
        << "after the Info window the focus is on " << GetDlgCtrlID(focusOfThread(app.mainWindow()));

    // Another program comes to the front (Alt+Tab) and the window again after it.
    clickMiddle(app.control(ids::mi));
    ASSERT_TRUE(waitUntil([&] { return focusOfThread(app.mainWindow()) == app.control(ids::mi); }, waitMs));
    HWND other = CreateWindowExW(0, L"STATIC", L"Anderes Programm", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200,
                                 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, other);
    EXPECT_TRUE(bringToFront(other));
    EXPECT_TRUE(bringToFront(app.mainWindow()));
    EXPECT_TRUE(waitUntil([&] { return focusOfThread(app.mainWindow()) == app.control(ids::mi); }, waitMs))
        << "after another program the focus is on " << GetDlgCtrlID(focusOfThread(app.mainWindow()));
    DestroyWindow(other);
}

TEST_F(KeyboardTest, ContextMenuKeyAndShiftF10OpenTheLineMenu) {
    folder.writeList({L"C:\\Werkzeuge\\Sicherung.exe|08:00:00|2|"});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(clickTaskLine(app, 0));
    for (const bool shiftF10 : {false, true}) {
        SCOPED_TRACE(shiftF10 ? "Shift+F10" : "context-menu key");
        if (shiftF10)
            pressShifted(VK_F10);
        else
            pressKey(VK_APPS);
        HWND menu = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                for (HWND window : topLevelWindows(app.processId(), L"#32768"))
                    if (IsWindowVisible(window)) menu = window;
                return menu != nullptr;
            },
            waitMs));
        // Under the selected line.
        RECT line{}, shown{};
        ASSERT_TRUE(listLineRect(app.control(ids::Ausgabe), 0, line));
        MapWindowPoints(app.control(ids::Ausgabe), HWND_DESKTOP, reinterpret_cast<POINT*>(&line), 2);
        GetWindowRect(menu, &shown);
        EXPECT_NEAR(line.bottom, shown.top, 2);
        pressKey(VK_ESCAPE);
        EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(menu); }, waitMs));
    }
    EXPECT_EQ(1u, app.listLines(ids::Ausgabe).size());
}

TEST_F(KeyboardTest, EscClosesTheInfoWindowWhoseLinksOpenFromTheKeyboard) {
    const ProbeOpensLinks links(folder.probe());
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    HWND infoWindow = openInfo();
    ASSERT_NE(nullptr, infoWindow);
    ASSERT_TRUE(bringToFront(infoWindow));
    std::vector<int> walked;
    for (int step = 0; step < 3; ++step) {
        HWND before = focusOfThread(infoWindow);
        pressKey(VK_TAB);
        waitUntil([&] { return focusOfThread(infoWindow) != before; }, 2000);
        walked.push_back(GetDlgCtrlID(focusOfThread(infoWindow)));
    }
    // Wherever the focus began, Tab goes round mail, homepage, the button.
    const std::vector<int> round = {info::mail, info::hp, info::Button1};
    std::vector<int> expected;
    for (std::size_t i = 0; i < round.size(); ++i) {
        const auto first = std::find(round.begin(), round.end(), walked.front());
        ASSERT_NE(round.end(), first) << walked.front();
        expected.push_back(round[(std::size_t(first - round.begin()) + i) % round.size()]);
    }
    EXPECT_EQ(expected, walked);

    // Enter on the mail link, Space on the homepage link: each opens as a click does.
    const auto focusOn = [&](int id) {
        for (int step = 0; step < 3 && GetDlgCtrlID(focusOfThread(infoWindow)) != id; ++step) pressKey(VK_TAB);
        return GetDlgCtrlID(focusOfThread(infoWindow)) == id;
    };
    ASSERT_TRUE(focusOn(info::mail));
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return readProbeLog(folder.probeLog()).size() == 1; }, waitMs));
    ASSERT_TRUE(bringToFront(infoWindow));
    ASSERT_TRUE(focusOn(info::hp));
    pressKey(VK_SPACE);
    ASSERT_TRUE(waitUntil([&] { return readProbeLog(folder.probeLog()).size() == 2; }, waitMs));
    const auto records = readProbeLog(folder.probeLog());
    EXPECT_EQ(std::vector<std::wstring>{L"mailto:kontakt@orvelta.example"}, records[0].arguments);
    EXPECT_EQ(std::vector<std::wstring>{L"https://www.orvelta.example"}, records[1].arguments);

    ASSERT_TRUE(bringToFront(infoWindow));
    pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(infoWindow); }, waitMs));
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(app.mainWindow()) != FALSE; }, waitMs));
}

TEST_F(KeyboardTest, EveryControlHasANameForAScreenReader) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    struct Named {
        int id;
        const wchar_t* name;
    };
    const Named names[] = {
        {ids::mo, L"Montag"}, {ids::di, L"Dienstag"}, {ids::mi, L"Mittwoch"}, {ids::don, L"Donnerstag"},
        {ids::fr, L"Freitag"}, {ids::sa, L"Samstag"}, {ids::so, L"Sonntag"},
        {ids::PickTime, L"Uhrzeit"}, {ids::PickDate, L"Datum"}, {ids::programmpfad, L"Programmpfad"},
        {ids::programmparameter, L"Programmparameter"}, {ids::Ausgabe, L"Aufgaben"},
        {ids::Durchsuchen, L"Durchsuchen"}, {ids::Add, L"Hinzuf\u00fcgen"}, {ids::autorun, L"Autostart"},
    };
    for (const Named& named : names) {
        const std::optional<std::wstring> name = accessibleName(app.control(named.id));
        EXPECT_EQ(std::optional<std::wstring>(named.name), name) << "control " << named.id;
    }
    // The short labels under the boxes stay as they were.
    EXPECT_EQ(L"Mo", app.text(ids::LMo));
    EXPECT_EQ(L"So", app.text(ids::LSo));

    HWND infoWindow = openInfo();
    ASSERT_NE(nullptr, infoWindow);
    EXPECT_EQ(std::optional<std::wstring>(L"E-Mail an kontakt@orvelta.example schreiben"),
              accessibleName(GetDlgItem(infoWindow, info::mail)));
    EXPECT_EQ(std::optional<std::wstring>(L"Homepage www.orvelta.example \u00f6ffnen"),
              accessibleName(GetDlgItem(infoWindow, info::hp)));
}

}  // namespace
}  // namespace e2e
