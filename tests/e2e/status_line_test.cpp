// The status line under the list and the icon's tip: the next start of the
// selected task with its last result, the next task of all, what a start of this
// minute and a restart leave there; "Jetzt starten" from the line's context menu;
// "Protokoll anzeigen" before there is a history.
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "editor_steps.h"
#include "history_lines.h"
#include "notification_area.h"
#include "popup_menus.h"
#include "text_file_handler.h"
#include "tray_tip.h"
#include "user_input.h"
#include "wide_text.h"

namespace e2e {
namespace {

constexpr DWORD waitMs = 15000;
constexpr ULONGLONG day = 86400 * fileTimeSecond;

// The list's context menu, in menu order.
enum class LineItem { StartNow, Edit, Delete };

// The local date `days` days after `from`, at noon (away from any daylight-saving hour).
SYSTEMTIME dayAfter(const LocalMoment& from, int days) {
    SYSTEMTIME date = momentAt(from.utc + ULONGLONG(days) * day).local;
    date.wHour = 12;
    date.wMinute = date.wSecond = date.wMilliseconds = 0;
    return date;
}

SYSTEMTIME at(SYSTEMTIME date, WORD hour, WORD minute) {
    date.wHour = hour;
    date.wMinute = minute;
    date.wSecond = date.wMilliseconds = 0;
    return date;
}

// "Mi 16.12.2026 08:00" in the user's formats, the weekday as the list names it.
std::wstring startText(const SYSTEMTIME& when) {
    static const wchar_t* const weekdays[] = {L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa"};
    return std::wstring(weekdays[when.wDayOfWeek]) + L" " + shortDateText(when) + L" " +
           longTimeText(when).substr(0, 5);
}

// A task line as the editor writes it, at this time of day on the weekday of `day`.
std::wstring taskOn(const std::wstring& path, const SYSTEMTIME& when, const std::wstring& parameters = L"") {
    return path + L"|" + longTimeText(when) + L"|" + wchar_t(L'1' + when.wDayOfWeek) + L"|" + parameters;
}

std::wstring datedTaskOn(const std::wstring& path, const SYSTEMTIME& when) {
    return path + L"|" + longTimeText(when) + L"|D" + shortDateText(when) + L"|";
}

bool startsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::wstring& text, const std::wstring& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class StatusLineTest : public SchedulerTest {
protected:
    std::wstring status() const { return app->text(ids::Statuszeile); }
    // Waits until the status line reads `expected`; what it read last otherwise.
    ::testing::AssertionResult statusBecomes(const std::wstring& expected) const {
        if (waitUntil([&] { return status() == expected; }, waitMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "status line \"" << toUtf8(status()) << "\", expected \""
                                             << toUtf8(expected) << "\"";
    }
    // A right click on a line; the open context menu, or nullptr.
    HWND lineMenu(int index) {
        HWND list = app->control(ids::Ausgabe);
        POINT point{};
        if (!bringToFront(app->mainWindow()) || !listLinePoint(list, index, point)) return nullptr;
        rightClickClientPoint(list, point);
        return waitPopupMenu(app->processId(), waitMs);
    }
    bool chooseOnLine(int index, LineItem item) {
        HWND menu = lineMenu(index);
        return menu && chooseMenuItem(menu, int(item), 3);
    }
};

TEST_F(StatusLineTest, SelectedTaskOrTheNextOfAllFollowingEveryChange) {
    const LocalMoment now = momentAt(utcNow());
    const SYSTEMTIME tomorrow8 = at(dayAfter(now, 1), 8, 0), inThreeDays730 = at(dayAfter(now, 3), 7, 30);
    folder.writeList({taskOn(L"C:\\Werkzeuge\\Sicherung.exe", tomorrow8),
                      datedTaskOn(L"C:\\Werkzeuge\\Bericht.exe", inThreeDays730)});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    const std::wstring nextOfAll = L"N\u00e4chste Aufgabe: " + startText(tomorrow8) + L" \u2013 Sicherung.exe";
    EXPECT_TRUE(statusBecomes(nextOfAll));

    ASSERT_TRUE(clickTaskLine(app, 0));
    EXPECT_TRUE(statusBecomes(L"N\u00e4chster Start: " + startText(tomorrow8) + L", noch nicht gestartet"));
    ASSERT_TRUE(clickTaskLine(app, 1));
    EXPECT_TRUE(statusBecomes(L"N\u00e4chster Start: " + startText(inThreeDays730) + L", noch nicht gestartet"));

    app.click(ids::deakt);
    EXPECT_TRUE(statusBecomes(L"Taskplaner deaktiviert, noch nicht gestartet"));
    app.click(ids::deakt);
    EXPECT_TRUE(statusBecomes(L"N\u00e4chster Start: " + startText(inThreeDays730) + L", noch nicht gestartet"));

    // Deleting the selected line leaves nothing selected.
    app.click(ids::Del);
    EXPECT_TRUE(statusBecomes(nextOfAll));
    ASSERT_TRUE(chooseListCommand(app, ListCommand::Leeren));
    EXPECT_TRUE(statusBecomes(L"Keine Aufgabe geplant"));
}

TEST_F(StatusLineTest, AStartOfThisMinuteIsShownAndStillAfterARestart) {
    const LocalMoment due = calmMoment(25);
    folder.writeList({weekdayTask(folder.probe(), due, L"/jetzt")});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(clickTaskLine(app, 0));
    ASSERT_TRUE(waitUntil([&] { return readProbeLog(folder.probeLog()).size() == 1; }, waitMs));
    const SYSTEMTIME nextWeek = at(dayAfter(due, 7), due.local.wHour, due.local.wMinute);
    // The probe has ended by now: its end line is the last result.
    const std::wstring started = L"N\u00e4chster Start: " + startText(nextWeek) + L", zuletzt " + due.date + L" " +
                                 due.time.substr(0, 5) + L" gestartet, beendet mit Code 0 nach 0:00:0";
    EXPECT_TRUE(waitUntil([&] { return startsWith(status(), started); }, waitMs)) << toUtf8(status());
    const std::wstring ended = status().substr(status().find(L", zuletzt "));

    // Deactivated, the next run does not start the task again in this minute: what the
    // status line shows of the start comes from what the first run wrote.
    app.click(ids::deakt);
    ASSERT_TRUE(waitUntil([&] { return iniOption(folder, L"Aktiviert") == 0; }, waitMs));
    SchedulerApp& again = restart();
    ASSERT_NE(nullptr, again.waitVisibleMainWindow());
    ASSERT_TRUE(clickTaskLine(again, 0));
    EXPECT_TRUE(statusBecomes(L"Taskplaner deaktiviert" + ended));
    EXPECT_EQ(1u, readProbeLog(folder.probeLog()).size());
}

TEST_F(StatusLineTest, StartNowStartsTheTaskOnceByHandAndKeepsItsSchedule) {
    const LocalMoment now = momentAt(utcNow());
    const SYSTEMTIME tomorrow8 = at(dayAfter(now, 1), 8, 0);
    folder.writeList({taskOn(L"C:\\Werkzeuge\\Sicherung.exe", tomorrow8), taskOn(folder.probe(), tomorrow8, L"/hand")});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());

    ASSERT_TRUE(chooseOnLine(1, LineItem::StartNow));
    ASSERT_TRUE(waitUntil([&] { return readProbeLog(folder.probeLog()).size() == 1; }, waitMs));
    EXPECT_EQ(std::vector<std::wstring>{L"/hand"}, readProbeLog(folder.probeLog())[0].arguments);
    EXPECT_EQ(folder.probeFolder(), readProbeLog(folder.probeLog())[0].workDirectory);
    // The right click selected the line: its status shows the start, and the schedule is unchanged.
    const std::wstring next = L"N\u00e4chster Start: " + startText(tomorrow8) + L", zuletzt ";
    // The probe ends at once, with code 0.
    EXPECT_TRUE(waitUntil(
        [&] { return startsWith(status(), next) && status().find(L" gestartet, beendet mit Code 0 nach 0:00:0") != std::wstring::npos; },
        waitMs))
        << toUtf8(status());
    ASSERT_TRUE(waitUntil([&] { return startLines(folder).size() == 1; }, waitMs));
    const std::wstring line = startLines(folder)[0];
    EXPECT_TRUE(endsWith(line, L" | von Hand | gestartet | " + folder.probe() + L" | /hand")) << toUtf8(line);
    Sleep(3000);
    EXPECT_EQ(1u, readProbeLog(folder.probeLog()).size()) << "started once";

    // "Bearbeiten" and "Löschen" do what the buttons do.
    ASSERT_TRUE(chooseOnLine(0, LineItem::Edit));
    EXPECT_TRUE(waitUntil([&] { return app.text(ids::Edit) == L"Abbrechen"; }, waitMs));
    EXPECT_EQ(L"C:\\Werkzeuge\\Sicherung.exe", app.text(ids::programmpfad));
    app.click(ids::Edit);
    ASSERT_TRUE(chooseOnLine(0, LineItem::Delete));
    EXPECT_TRUE(waitUntil([&] { return app.listLines(ids::Ausgabe).size() == 1; }, waitMs));
    EXPECT_EQ(listFileBytes({taskOn(folder.probe(), tomorrow8, L"/hand")}), folder.readBytes(L"Aufgabenliste.txt"));
}

TEST_F(StatusLineTest, TheIconsTipNamesTheNextTaskOnItsSecondLine) {
    const LocalMoment now = momentAt(utcNow());
    const SYSTEMTIME tomorrow8 = at(dayAfter(now, 1), 8, 0);
    folder.writeList({taskOn(L"C:\\Werkzeuge\\Sicherung.exe", tomorrow8)});
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    PostMessageW(app.mainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(waitUntil([&] { return trayIconPresent(app.mainWindow()); }, waitMs));

    const auto ourTip = [] {
        for (const std::wstring& tip : notificationAreaTips())
            if (startsWith(tip, L"Orvelta Scheduler\n")) return tip;
        return std::wstring();
    };
    const std::wstring next = L"Orvelta Scheduler\nN\u00e4chste Aufgabe: " + startText(tomorrow8) + L" \u2013 Sicherung.exe";
    EXPECT_TRUE(waitUntil([&] { return ourTip() == next; }, waitMs)) << toUtf8(ourTip());

    // The activation toggle of the icon's menu.
    sendTrayMouse(app.mainWindow(), WM_RBUTTONDOWN);
    HWND menu = waitPopupMenu(app.processId(), waitMs);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(chooseMenuItem(menu, 0, 4));
    EXPECT_TRUE(waitUntil([&] { return ourTip() == L"Orvelta Scheduler\nTaskplaner deaktiviert"; }, waitMs))
        << toUtf8(ourTip());
}

// "Protokoll anzeigen" says so while there is no history, and opens it through the shell once there is.
TEST_F(StatusLineTest, ShowHistoryOpensItOrSaysThereIsNone) {
    const ProbeOpensTextFiles association(folder.probe());
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    PostMessageW(app.mainWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(waitUntil([&] { return trayIconPresent(app.mainWindow()); }, waitMs));
    const auto showHistory = [&] {
        sendTrayMouse(app.mainWindow(), WM_RBUTTONDOWN);
        HWND menu = waitPopupMenu(app.processId(), waitMs);
        return menu && chooseMenuItem(menu, 2, 4);
    };
    ASSERT_TRUE(showHistory());
    EXPECT_EQ(L"Es gibt noch kein Protokoll: Protokoll.txt entsteht beim ersten Start einer Aufgabe.",
              answerNextBox(app, applicationTitle, IDOK));
    EXPECT_FALSE(folder.readBytes(L"Protokoll.txt").has_value());
    EXPECT_TRUE(readProbeLog(folder.probeLog()).empty());

    folder.writeBytes(L"Protokoll.txt", "15.12.2026 08:00:00 | gestartet | C:\\a.exe | \r\n");
    ASSERT_TRUE(showHistory());
    ASSERT_TRUE(waitUntil([&] { return readProbeLog(folder.probeLog()).size() == 1; }, 20000));
    EXPECT_EQ(std::vector<std::wstring>{folder.file(L"Protokoll.txt")}, readProbeLog(folder.probeLog())[0].arguments);
    EXPECT_EQ(nullptr, openMessageBox(app.processId()));
}

}  // namespace
}  // namespace e2e
