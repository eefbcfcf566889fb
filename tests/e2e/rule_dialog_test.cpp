// A rule task made through the rule dialog with real input: the unit, the interval,
// the weekdays and the window of hours chosen with keys and clicks, the next starts
// shown as they change, the line saved and shown, and "Bearbeiten" opening the same
// choices again.
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "editor_steps.h"
#include "locale_moment.h"
#include "user_input.h"
#include "wide_text.h"
#include "window_search.h"

namespace e2e {
namespace {

namespace rule = rule_ids;
constexpr DWORD waitMs = 15000;

std::wstring textOf(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }
bool boxChecked(HWND dialog, int id) {
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
LRESULT comboIndex(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0); }
bool focusedIs(HWND dialog, int id) { return focusOfThread(dialog) == GetDlgItem(dialog, id); }

// "Mo 21.12.2026 08:15": a weekday Mo-Fr and a quarter hour from 08:00 to 17:45.
bool isWorkingQuarterHour(const std::wstring& start) {
    const std::wstring day = start.substr(0, 2);
    if (day != L"Mo" && day != L"Di" && day != L"Mi" && day != L"Do" && day != L"Fr") return false;
    if (start.size() < 5 || start[start.size() - 3] != L':') return false;
    const int hour = std::stoi(start.substr(start.size() - 5, 2)), minute = std::stoi(start.substr(start.size() - 2));
    return hour >= 8 && hour <= 17 && minute % 15 == 0;
}

TEST_F(SchedulerTest, RuleTaskIsMadeInTheDialogAndBearbeitenOpensItsChoicesAgain) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(browseFor(app, folder.probe()));
    ASSERT_TRUE(setPicker(app, ids::PickTime, todayAt(8, 0)));
    app.click(ids::RadioButton3);
    EXPECT_TRUE(app.visible(ids::Regel));
    EXPECT_FALSE(app.visible(ids::mo));
    EXPECT_FALSE(app.visible(ids::PickDate));

    HWND dialog = openRuleDialog(app);
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(IsWindowEnabled(app.mainWindow())) << "the main window takes input while the dialog is open";
    ASSERT_TRUE(bringToFront(dialog));
    ASSERT_TRUE(waitUntil([&] { return focusedIs(dialog, rule::Abstand); }, waitMs));
    EXPECT_EQ(L"Regel: täglich", textOf(dialog, rule::LRegel));
    const std::wstring dailySecond = textOf(dialog, rule::Start1 + 1);
    EXPECT_FALSE(dailySecond.empty());

    // "alle 15", Tab to the unit, Home: "Minuten".
    pressKey(VK_END);
    pressKey(VK_BACK, 3);
    typeText(L"15");
    pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil([&] { return focusedIs(dialog, rule::Einheit); }, waitMs));
    pressKey(VK_HOME);
    EXPECT_TRUE(waitUntil([&] { return textOf(dialog, rule::LRegel) == L"Regel: alle 15 Min."; }, waitMs))
        << toUtf8(textOf(dialog, rule::LRegel));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, rule::Fenster)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, rule::AmLetzten)));
    // Monday to Friday, then "nur von" 08:00 "bis" 17:59 with the keys.
    for (int id : {rule::mo, rule::di, rule::mi, rule::don, rule::fr}) clickMiddle(GetDlgItem(dialog, id));
    clickMiddle(GetDlgItem(dialog, rule::Fenster));
    ASSERT_TRUE(waitUntil([&] { return boxChecked(dialog, rule::Fenster); }, waitMs));
    pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil([&] { return focusedIs(dialog, rule::Von); }, waitMs));
    pressKey(VK_HOME);
    pressKey(VK_DOWN, 8);
    pressKey(VK_TAB);
    ASSERT_TRUE(waitUntil([&] { return focusedIs(dialog, rule::Bis); }, waitMs));
    pressKey(VK_HOME);
    pressKey(VK_DOWN, 17);
    // The rule and its next five starts follow every change.
    const std::wstring said = L"alle 15 Min. 08:00\u201317:45 Mo\u2013Fr";
    EXPECT_TRUE(waitUntil([&] { return textOf(dialog, rule::LRegel) == L"Regel: " + said; }, waitMs))
        << toUtf8(textOf(dialog, rule::LRegel));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(isWorkingQuarterHour(textOf(dialog, rule::Start1 + i))) << toUtf8(textOf(dialog, rule::Start1 + i));
    EXPECT_NE(dailySecond, textOf(dialog, rule::Start1 + 1));  // a day later before, a quarter hour now

    // Enter in the field: OK, the default button.
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }, waitMs));
    EXPECT_TRUE(IsWindowEnabled(app.mainWindow()));
    EXPECT_EQ(said, app.text(ids::LRegel));
    app.click(ids::Add);

    SYSTEMTIME today{};
    GetLocalTime(&today);
    wchar_t firstDay[16];
    swprintf(firstDay, 16, L"%04u%02u%02u", today.wYear, today.wMonth, today.wDay);
    const std::wstring line = folder.probe() + L"|" + longTimeText(todayAt(8, 0)) +
                              L"|DRRULE:FREQ=MINUTELY;INTERVAL=15;BYHOUR=8,9,10,11,12,13,14,15,16,17;"
                              L"BYDAY=MO,TU,WE,TH,FR;DTSTART=" + firstDay + L"|";
    EXPECT_EQ(listFileBytes({line}), folder.readBytes(L"Aufgabenliste.txt").value_or("(no file)"));
    EXPECT_EQ(std::vector<std::wstring>{listLine(folder.probe(), L"08:00", said)}, app.listLines(ids::Ausgabe));

    // "Bearbeiten": the rule mode, and "Regel…" shows the same choices; Esc keeps the rule.
    ASSERT_TRUE(clickTaskLine(app, 0));
    app.click(ids::Edit);
    EXPECT_TRUE(app.checked(ids::RadioButton3));
    EXPECT_EQ(said, app.text(ids::LRegel));
    dialog = openRuleDialog(app);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(L"15", textOf(dialog, rule::Abstand));
    EXPECT_EQ(0, comboIndex(dialog, rule::Einheit));
    for (int id : {rule::mo, rule::di, rule::mi, rule::don, rule::fr}) EXPECT_TRUE(boxChecked(dialog, id)) << id;
    for (int id : {rule::sa, rule::so}) EXPECT_FALSE(boxChecked(dialog, id)) << id;
    EXPECT_TRUE(boxChecked(dialog, rule::Fenster));
    EXPECT_EQ(8, comboIndex(dialog, rule::Von));
    EXPECT_EQ(17, comboIndex(dialog, rule::Bis));
    EXPECT_FALSE(boxChecked(dialog, rule::Ende));
    // Tab in reading order over what this unit shows; the end date waits for "Ende am".
    ASSERT_TRUE(bringToFront(dialog));
    ASSERT_TRUE(waitUntil([&] { return focusedIs(dialog, rule::Abstand); }, waitMs));
    const std::vector<int> tabOrder = {rule::Einheit, rule::mo, rule::di, rule::mi, rule::don, rule::fr, rule::sa,
                                       rule::so, rule::Fenster, rule::Von, rule::Bis, rule::ErsterTag, rule::Ende,
                                       rule::OK, rule::Abbrechen, rule::Abstand};
    std::vector<int> walked;
    for (std::size_t step = 0; step < tabOrder.size(); ++step) {
        const HWND before = focusOfThread(dialog);
        pressKey(VK_TAB);
        waitUntil([&] { return focusOfThread(dialog) != before; }, 2000);
        walked.push_back(GetDlgCtrlID(focusOfThread(dialog)));
    }
    EXPECT_EQ(tabOrder, walked);
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }, waitMs));
    app.click(ids::Add);  // "Übernehmen": the same line
    EXPECT_EQ(listFileBytes({line}), folder.readBytes(L"Aufgabenliste.txt").value_or("(no file)"));
}

}  // namespace
}  // namespace e2e
