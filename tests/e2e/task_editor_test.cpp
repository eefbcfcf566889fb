// The task editor worked as a user works it: "Durchsuchen" and its file dialog,
// the pickers, the day boxes, the parameter field, "Hinzufügen", "Bearbeiten",
// "Übernehmen", "Abbrechen" and "Löschen", checked in Aufgabenliste.txt and Ausgabe.
#include "e2e_fixture.h"
#include "editor_steps.h"
#include "picker.h"
#include "user_input.h"
#include "window_search.h"
#include "list_lines.h"

namespace e2e {
namespace {

const std::wstring listName = L"Aufgabenliste.txt";
const int dayBoxIds[] = {ids::mo, ids::di, ids::mi, ids::don, ids::fr, ids::sa, ids::so};

std::wstring timeText(WORD hour, WORD minute) { return longTimeText(todayAt(hour, minute)); }
std::wstring timeKey(WORD hour, WORD minute) { return timeText(hour, minute).substr(0, 5); }

class EditorTest : public SchedulerTest {
protected:
    // Starts the scheduler on these list lines (none: no list file) and waits for its window.
    bool startOn(const std::vector<std::wstring>& lines) {
        if (!lines.empty()) folder.writeList(lines);
        return start().waitVisibleMainWindow() != nullptr;
    }
    std::string storedList() const { return folder.readBytes(listName).value_or("(no file)"); }
    // The seven day boxes, Monday first.
    std::vector<bool> tickedDays() const {
        std::vector<bool> ticked;
        for (int id : dayBoxIds) ticked.push_back(app->checked(id));
        return ticked;
    }
    void expectEditMode(bool on) const {
        EXPECT_EQ(on ? L"Abbrechen" : L"Bearbeiten", app->text(ids::Edit));
        EXPECT_EQ(on ? L"\u00dcbernehmen" : L"Hinzuf\u00fcgen", app->text(ids::Add));
        EXPECT_EQ(!on, app->enabled(ids::Del));
        EXPECT_EQ(!on, app->enabled(ids::Ausgabe));
    }
    // What the editor holds after a reset: no path, 00:00, no day, the placeholder.
    void expectEmptyEditor() const {
        EXPECT_EQ(L"", app->text(ids::programmpfad));
        EXPECT_EQ(std::vector<bool>(7, false), tickedDays());
        EXPECT_EQ(placeholder, app->text(ids::programmparameter));
        const auto time = pickerValue(app->processHandle(), app->control(ids::PickTime));
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(0, time->wHour * 60 + time->wMinute);
    }
    // "Zeigen" and a click into the parameter field, then the text typed.
    void typeParameters(const std::wstring& parameters) {
        app->click(ids::zeig);
        ASSERT_TRUE(bringToFront(app->mainWindow()));
        clickMiddle(app->control(ids::programmparameter));
        ASSERT_TRUE(waitUntil([&] { return app->text(ids::programmparameter).empty(); }, 5000));
        typeText(parameters);
        ASSERT_TRUE(waitUntil([&] { return app->text(ids::programmparameter) == parameters; }, 5000));
    }
};

TEST_F(EditorTest, WeekdayAndDatedTasksAreStoredAndShownAsEntered) {
    ASSERT_TRUE(startOn({}));
    // Weekday task: Monday, Friday, Sunday at 22:15 with typed parameters.
    ASSERT_TRUE(browseFor(*app, folder.probe()));
    ASSERT_TRUE(setPicker(*app, ids::PickTime, todayAt(22, 15)));
    for (int id : {ids::mo, ids::fr, ids::so}) app->click(id);
    typeParameters(L"/q \"a b\"");
    app->click(ids::Add);

    const std::wstring weekdayLine = folder.probe() + L"|" + timeText(22, 15) + L"|261|/q \"a b\"";
    EXPECT_EQ(listFileBytes({weekdayLine}), storedList());
    EXPECT_EQ(std::vector<std::wstring>{listLine(folder.probe(), timeKey(22, 15), L"Mo Fr So ")},
              app->listLines(ids::Ausgabe));
    EXPECT_FALSE(app->visible(ids::programmparameter));
    EXPECT_EQ(L"Zeigen", app->text(ids::zeig));
    expectEmptyEditor();

    // Dated task: the ticked day boxes are ignored, the empty parameters end the line in "|".
    app->click(ids::mo);
    app->click(ids::RadioButton2);
    EXPECT_TRUE(app->visible(ids::PickDate));
    EXPECT_FALSE(app->visible(ids::mo));
    EXPECT_FALSE(app->visible(ids::LMo));
    ASSERT_TRUE(browseFor(*app, folder.scheduler()));
    ASSERT_TRUE(setPicker(*app, ids::PickTime, todayAt(8, 0)));
    const SYSTEMTIME christmas = dateOnly(24, 12, 2030);
    ASSERT_TRUE(setPicker(*app, ids::PickDate, christmas));
    app->click(ids::Add);

    const std::wstring datedLine = folder.scheduler() + L"|" + timeText(8, 0) + L"|D" + shortDateText(christmas) + L"|";
    EXPECT_EQ(listFileBytes({weekdayLine, datedLine}), storedList());
    EXPECT_EQ((std::vector<std::wstring>{listLine(folder.probe(), timeKey(22, 15), L"Mo Fr So "),
                                         listLine(folder.scheduler(), timeKey(8, 0),
                                                  L"Datum: " + shortDateText(christmas))}),
              app->listLines(ids::Ausgabe));
    // The mode stays, the editor is empty again.
    EXPECT_TRUE(app->checked(ids::RadioButton2));
    expectEmptyEditor();
}

TEST_F(EditorTest, ParameterFieldTogglesAndKeepsItsPlaceholder) {
    ASSERT_TRUE(startOn({}));
    EXPECT_FALSE(app->visible(ids::programmparameter));
    EXPECT_EQ(L"Zeigen", app->text(ids::zeig));
    app->click(ids::zeig);
    EXPECT_TRUE(app->visible(ids::programmparameter));
    EXPECT_EQ(L"Versteck.", app->text(ids::zeig));
    EXPECT_EQ(placeholder, app->text(ids::programmparameter));

    // A click empties the placeholder; leaving the field empty brings it back.
    ASSERT_TRUE(bringToFront(app->mainWindow()));
    clickMiddle(app->control(ids::programmparameter));
    EXPECT_TRUE(waitUntil([&] { return app->text(ids::programmparameter).empty(); }, 5000));
    pressKey(VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return app->text(ids::programmparameter) == placeholder; }, 5000));
    // Clicked again at once, at the same place, the field gets the second press of a
    // double click: that is a mouse-down all the same and empties the placeholder.
    clickMiddle(app->control(ids::programmparameter));
    EXPECT_TRUE(waitUntil([&] { return app->text(ids::programmparameter).empty(); }, 5000));
    // Typed text stays when the field is left.
    Sleep(GetDoubleClickTime() + 100);
    clickMiddle(app->control(ids::programmparameter));
    typeText(L"-x");
    pressKey(VK_TAB);
    EXPECT_TRUE(waitUntil(
        [&] { return focusOfThread(app->mainWindow()) != app->control(ids::programmparameter); }, 5000));
    EXPECT_EQ(L"-x", app->text(ids::programmparameter));

    app->click(ids::zeig);
    EXPECT_FALSE(app->visible(ids::programmparameter));
    EXPECT_EQ(L"Zeigen", app->text(ids::zeig));
    EXPECT_EQ(L"-x", app->text(ids::programmparameter));
}

struct IncompleteCase {
    const char* name;
    bool path;
    bool day;
};

class IncompleteInputTest : public EditorTest, public ::testing::WithParamInterface<IncompleteCase> {};

TEST_P(IncompleteInputTest, AddShowsTheMessageAndChangesNothing) {
    const IncompleteCase& input = GetParam();
    const std::vector<std::wstring> lines = {L"C:\\Tools\\backup.exe|22:15:00|26|/q"};
    ASSERT_TRUE(startOn(lines));
    if (input.path) {
        ASSERT_TRUE(browseFor(*app, folder.probe()));
    }
    if (input.day) app->click(ids::mi);
    app->click(ids::zeig);  // the placeholder shows; "Hinzufügen" hides it and empties it

    app->clickAndLeave(ids::Add);
    EXPECT_EQ(incompleteMessage, answerNextBox(*app, applicationTitle, IDOK));

    EXPECT_EQ(listFileBytes(lines), storedList());
    EXPECT_EQ(1u, app->listLines(ids::Ausgabe).size());
    EXPECT_EQ(input.path ? folder.probe() : L"", app->text(ids::programmpfad));
    EXPECT_EQ(input.day, app->checked(ids::mi));
    EXPECT_FALSE(app->visible(ids::programmparameter));
    EXPECT_EQ(L"", app->text(ids::programmparameter));
    EXPECT_TRUE(app->answers());
}

INSTANTIATE_TEST_SUITE_P(Editor, IncompleteInputTest,
                         ::testing::Values(IncompleteCase{"NoPath", false, true},
                                           IncompleteCase{"NoDayInWeekdayMode", true, false}),
                         [](const ::testing::TestParamInfo<IncompleteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EditorTest, EditReplacesTheClickedTaskAndCancelLeavesTheListAlone) {
    const std::wstring dated = L"C:\\Tools\\backup.exe|08:00:00|D" + shortDateText(dateOnly(24, 12, 2030)) + L"|";
    std::vector<std::wstring> lines = {L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\b.exe|07:30:00|261|-v", dated};
    ASSERT_TRUE(startOn(lines));
    const std::vector<std::wstring> shownBefore = app->listLines(ids::Ausgabe);

    // Another day ticked beforehand: the editor shows exactly the task's days.
    app->click(ids::di);
    ASSERT_TRUE(clickTaskLine(*app, 1));
    app->click(ids::Edit);
    expectEditMode(true);
    EXPECT_EQ(L"C:\\Tools\\b.exe", app->text(ids::programmpfad));
    EXPECT_EQ(L"-v", app->text(ids::programmparameter));
    EXPECT_EQ((std::vector<bool>{true, false, false, false, true, false, true}), tickedDays());
    EXPECT_TRUE(app->checked(ids::RadioButton1));
    const auto loadedTime = pickerValue(app->processHandle(), app->control(ids::PickTime));
    ASSERT_TRUE(loadedTime.has_value());
    EXPECT_EQ(7 * 60 + 30, loadedTime->wHour * 60 + loadedTime->wMinute);

    // Sunday off, 09:45, "Übernehmen": the line is replaced in place.
    app->click(ids::so);
    ASSERT_TRUE(setPicker(*app, ids::PickTime, todayAt(9, 45)));
    app->click(ids::Add);
    lines[1] = L"C:\\Tools\\b.exe|" + timeText(9, 45) + L"|26|-v";
    EXPECT_EQ(listFileBytes(lines), storedList());
    std::vector<std::wstring> shown = shownBefore;
    shown[1] = listLine(L"C:\\Tools\\b.exe", timeKey(9, 45), L"Mo Fr ");
    EXPECT_EQ(shown, app->listLines(ids::Ausgabe));
    expectEditMode(false);
    expectEmptyEditor();

    // The dated task loads into date mode; "Abbrechen" changes nothing.
    ASSERT_TRUE(clickTaskLine(*app, 2));
    app->click(ids::Edit);
    expectEditMode(true);
    EXPECT_TRUE(app->checked(ids::RadioButton2));
    EXPECT_TRUE(app->visible(ids::PickDate));
    const auto loadedDate = pickerValue(app->processHandle(), app->control(ids::PickDate));
    ASSERT_TRUE(loadedDate.has_value());
    EXPECT_EQ(shortDateText(dateOnly(24, 12, 2030)), shortDateText(*loadedDate));
    app->click(ids::Edit);
    expectEditMode(false);
    expectEmptyEditor();
    EXPECT_EQ(listFileBytes(lines), storedList());
    EXPECT_EQ(shown, app->listLines(ids::Ausgabe));
}

// A day field edited by hand to "02" is a Monday task in the list and in the editor
// alike, as the planner starts it: not a date that shows empty and cannot be loaded.
TEST_F(EditorTest, DayFieldWithALeadingZeroLoadsAsTheWeekdayItShows) {
    ASSERT_TRUE(startOn({L"C:\\Tools\\a.exe|06:00:00|02|"}));
    EXPECT_EQ(std::vector<std::wstring>{listLine(L"C:\\Tools\\a.exe", L"06:00", L"Mo ")},
              app->listLines(ids::Ausgabe));
    app->click(ids::RadioButton2);  // the task's load brings weekday mode back
    ASSERT_TRUE(clickTaskLine(*app, 0));
    app->click(ids::Edit);
    expectEditMode(true);
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
    EXPECT_TRUE(app->checked(ids::RadioButton1));
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false, false}), tickedDays());
}

// "Bearbeiten" on a rule task raises no conversion error: it loads into the rule mode,
// the rule is kept as it is while its time and parameters change, and "Datum" chosen
// would replace it.
TEST_F(EditorTest, RuleTaskLoadsAndKeepsItsRule) {
    const std::wstring rule = L"DRRULE:FREQ=MONTHLY;BYDAY=-1FR;DTSTART=20261201";
    std::vector<std::wstring> lines = {L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\r.exe|08:00:00|" + rule + L"|/q"};
    ASSERT_TRUE(startOn(lines));
    EXPECT_EQ(listLine(L"C:\\Tools\\r.exe", L"08:00", L"monatlich am letzten Fr"), app->listLines(ids::Ausgabe)[1]);
    ASSERT_TRUE(clickTaskLine(*app, 1));
    app->click(ids::Edit);
    EXPECT_EQ(nullptr, openMessageBox(app->processId()));
    expectEditMode(true);
    EXPECT_EQ(L"C:\\Tools\\r.exe", app->text(ids::programmpfad));
    EXPECT_TRUE(app->checked(ids::RadioButton3));
    EXPECT_FALSE(app->visible(ids::PickDate));
    EXPECT_TRUE(app->visible(ids::Regel));
    EXPECT_EQ(L"monatlich am letzten Fr", app->text(ids::LRegel));
    ASSERT_TRUE(setPicker(*app, ids::PickTime, todayAt(9, 45)));
    app->click(ids::Add);
    lines[1] = L"C:\\Tools\\r.exe|" + timeText(9, 45) + L"|" + rule + L"|/q";
    EXPECT_EQ(listFileBytes(lines), storedList());
    expectEditMode(false);
    // The rule mode as left, its rule let go with the rest of the editor.
    EXPECT_TRUE(app->checked(ids::RadioButton3));
    EXPECT_EQ(L"", app->text(ids::LRegel));
}

// A rule written by hand that the dialog cannot show: "Regel…" says so and keeps it;
// only a new rule asked for opens the dialog, and cancelling that still keeps it.
TEST_F(EditorTest, RuleTheDialogCannotShowIsKeptUnlessANewOneIsMade) {
    const std::wstring line = L"C:\\Tools\\r.exe|08:00:00|DRRULE:FREQ=HOURLY;BYMINUTE=0,30;DTSTART=20261201|";
    ASSERT_TRUE(startOn({line}));
    ASSERT_TRUE(clickTaskLine(*app, 0));
    app->click(ids::Edit);
    const std::wstring said = app->text(ids::LRegel);
    EXPECT_EQ(L"st\u00fcndlich 00:00\u201323:30", said);
    const std::wstring question = L"Diese Regel kann im Dialog nicht gezeigt werden. Sie bleibt unver\u00e4ndert, "
                                  L"solange du keine neue anlegst. Eine neue Regel anlegen?";
    app->clickAndLeave(ids::Regel);
    EXPECT_EQ(question, answerNextBox(*app, applicationTitle, IDNO));
    EXPECT_TRUE(topLevelWindows(app->processId(), ORVELTA_RULE_CLASS).empty());
    app->clickAndLeave(ids::Regel);
    EXPECT_EQ(question, answerNextBox(*app, applicationTitle, IDYES));
    ASSERT_TRUE(waitUntil([&] {
        const auto found = topLevelWindows(app->processId(), ORVELTA_RULE_CLASS);
        return !found.empty() && IsWindowVisible(found.front());
    }, 15000));
    HWND dialog = topLevelWindows(app->processId(), ORVELTA_RULE_CLASS).front();
    EXPECT_EQ(L"Regel: t\u00e4glich", windowText(GetDlgItem(dialog, rule_ids::LRegel)));  // a new rule
    ASSERT_TRUE(bringToFront(dialog));
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }, 15000));
    EXPECT_EQ(said, app->text(ids::LRegel));
    app->click(ids::Add);
    EXPECT_EQ(listFileBytes({line}), storedList());
}

TEST_F(EditorTest, DeleteAfterAddingRemovesTheLineLastClicked) {
    std::vector<std::wstring> lines = {L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\b.exe|07:30:00|3|",
                                       L"C:\\Tools\\c.exe|08:45:00|4|"};
    ASSERT_TRUE(startOn(lines));
    ASSERT_TRUE(clickTaskLine(*app, 1));

    ASSERT_TRUE(browseFor(*app, folder.probe()));
    ASSERT_TRUE(setPicker(*app, ids::PickTime, todayAt(12, 5)));
    app->click(ids::sa);
    app->click(ids::Add);
    lines.push_back(folder.probe() + L"|" + timeText(12, 5) + L"|7|");
    ASSERT_EQ(listFileBytes(lines), storedList());
    // No hidden selection: the line "Löschen" acts on stays highlighted.
    EXPECT_EQ(1, listSelection(app->control(ids::Ausgabe)));

    app->click(ids::Del);
    lines.erase(lines.begin() + 1);
    EXPECT_EQ(listFileBytes(lines), storedList());
    ASSERT_EQ(3u, app->listLines(ids::Ausgabe).size());
    EXPECT_EQ(listLine(L"C:\\Tools\\c.exe", L"08:45", L"Mi "), app->listLines(ids::Ausgabe)[1]);

    // The selection went with its line: a second "Löschen" deletes nothing.
    app->click(ids::Del);
    EXPECT_EQ(listFileBytes(lines), storedList());
}

TEST_F(EditorTest, TaskAddedForTheCurrentMinuteFiresOnceThroughTheShell) {
    // Room for the editor work, the launch and the watch below inside one minute.
    const LocalMoment due = calmMoment(30);
    ASSERT_TRUE(startOn({}));
    ASSERT_TRUE(browseFor(*app, folder.probe()));
    ASSERT_TRUE(setPicker(*app, ids::PickTime, todayAt(due.local.wHour, due.local.wMinute)));
    // Today's box: digit 1 is Sunday (the last box), 2..7 are Monday..Saturday.
    app->click(dayBoxIds[(due.weekdayDigit - L'1' + 6) % 7]);
    typeParameters(L"vom-Editor");
    app->click(ids::Add);
    ASSERT_EQ(1u, app->listLines(ids::Ausgabe).size());

    EXPECT_TRUE(waitUntil([&] { return !readProbeLog(folder.probeLog()).empty(); }, 10000));
    Sleep(4000);  // more planner ticks in the same minute
    const auto records = readProbeLog(folder.probeLog());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(std::vector<std::wstring>{L"vom-Editor"}, records[0].arguments);
    EXPECT_EQ(folder.probeFolder(), records[0].workDirectory);
    EXPECT_GE(records[0].startedUtc, due.minuteStartUtc);
    EXPECT_LT(records[0].startedUtc, due.minuteStartUtc + 60 * fileTimeSecond);
}

TEST_F(EditorTest, ApplyAfterEmptyingTheListAppendsTheEditedTask) {
    const std::vector<std::wstring> lines = {L"C:\\Tools\\a.exe|06:00:00|2|", L"C:\\Tools\\b.exe|07:30:00|3|-v"};
    ASSERT_TRUE(startOn(lines));
    ASSERT_TRUE(clickTaskLine(*app, 1));
    app->click(ids::Edit);
    expectEditMode(true);

    ASSERT_TRUE(chooseListCommand(*app, ListCommand::Leeren));
    EXPECT_TRUE(waitUntil([&] { return app->listLines(ids::Ausgabe).empty(); }, 5000));
    EXPECT_EQ(std::string(), storedList());

    app->click(ids::Add);
    EXPECT_EQ(listFileBytes({lines[1]}), storedList());
    EXPECT_EQ(std::vector<std::wstring>{listLine(L"C:\\Tools\\b.exe", L"07:30", L"Di ")},
              app->listLines(ids::Ausgabe));
    expectEditMode(false);
    EXPECT_TRUE(app->answers());
}

}  // namespace
}  // namespace e2e
