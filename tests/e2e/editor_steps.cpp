/*
 * Drives the scheduler's editor the way a user would: with clicks, keys and the file dialog's own
 * controls. Each step brings the main window to the front first where input depends on it. It
 * waits up to a fixed bound for a visible result: the path field's text, the picker's value read
 * back, the popup menu opening and closing, or a list selection. The result becomes a bool, or an
 * empty text. Modal dialogs are opened with clickAndLeave, because their loop holds the click's
 * handler. answerNextBox waits until the answered box is destroyed, so a later call finds the next
 * one.
 */
#include "editor_steps.h"

#include <cstdio>

#include "file_dialogs.h"
#include "message_box.h"
#include "picker.h"
#include "user_input.h"
#include "wait_until.h"
#include "wide_text.h"
#include "window/control_ids.h"
#include "window_search.h"
#include "list_lines.h"

namespace e2e {

namespace ids = control_ids;

namespace {

// Bound for every wait on a dialog, a menu or a field's text.
constexpr DWORD dialogTimeoutMs = 15000;

bool sameMoment(const SYSTEMTIME& a, const SYSTEMTIME& b, int pickerId) {
    // Only the fields the picker shows are compared: hours, minutes and seconds for PickTime, and
    // the date for any other id. Milliseconds and the weekday are ignored.
    if (pickerId == ids::PickTime) return a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond;
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

HWND openMenu() {
    // "#32768" is the system class of popup menus; the first visible one counts as open.
    for (HWND menu : topLevelWindowsOfClass(L"#32768"))
        if (IsWindowVisible(menu)) return menu;
    return nullptr;
}

}  // namespace

bool browseFor(SchedulerApp& app, const std::wstring& path) {
    app.clickAndLeave(ids::Durchsuchen);
    HWND dialog = waitFileDialog(app.processId(), browseTitle, dialogTimeoutMs);
    if (!dialog || !enterFileName(dialog, path)) return false;
    // Success needs programmpfad to show exactly the path that was typed.
    return waitUntil([&] { return app.text(ids::programmpfad) == path; }, dialogTimeoutMs);
}

SYSTEMTIME todayAt(WORD hour, WORD minute) {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    time.wHour = hour;
    time.wMinute = minute;
    // The chained assignment clears both fields: todayAt(22, 15) gives today at 22:15:00.000.
    time.wSecond = time.wMilliseconds = 0;
    return time;
}

SYSTEMTIME dateOnly(WORD day, WORD month, WORD year) {
    SYSTEMTIME date{};
    date.wDay = day;
    date.wMonth = month;
    date.wYear = year;
    // The picker wants a consistent weekday; the system works it out.
    FILETIME asFileTime;
    SystemTimeToFileTime(&date, &asFileTime);
    // The round trip through FILETIME fills wDayOfWeek, for example for 16.12.2026.
    FileTimeToSystemTime(&asFileTime, &date);
    return date;
}

bool setPicker(SchedulerApp& app, int pickerId, const SYSTEMTIME& value) {
    HWND picker = app.control(pickerId);
    if (!bringToFront(app.mainWindow()) || !setPickerValue(app.processHandle(), picker, value)) return false;
    // After being set, the picker is touched with the keyboard before its value is read back and
    // compared.
    nudgePicker(picker);
    const auto now = pickerValue(app.processHandle(), picker);
    return now && sameMoment(*now, value, pickerId);
}

bool chooseListCommand(SchedulerApp& app, ListCommand command) {
    // On a loaded machine a click can be lost before the window is in front: one more try.
    bool opened = false;
    // At most two attempts are made; an attempt whose window will not come to the front is skipped
    // without a click.
    for (int attempt = 0; attempt < 2 && !opened; ++attempt) {
        if (!bringToFront(app.mainWindow())) continue;
        clickMiddle(app.control(ids::BList));
        opened = waitUntil([] { return openMenu() != nullptr; }, dialogTimeoutMs);
    }
    if (!opened) return false;
    // The enum value plus one gives the number of Down presses: Importieren (0) takes one press
    // and Leeren (2) takes three.
    pressKey(VK_DOWN, int(command) + 1);
    pressKey(VK_RETURN);
    return waitUntil([] { return openMenu() == nullptr; }, dialogTimeoutMs);
}

bool clickTaskLine(SchedulerApp& app, int index) {
    HWND list = app.control(ids::Ausgabe);
    // A click that does not select says which step failed and what was in front.
    const auto failed = [&](const char* step) {
        std::printf("[ note     ] line %d not clicked: %s; in front: \"%s\", focus in the list: %s, %d lines, "
                    "line %d selected\n",
                    index, step, toUtf8(windowText(GetForegroundWindow())).c_str(),
                    focusOfThread(app.mainWindow()) == list ? "yes" : "no", listCount(list), listSelection(list));
        // The note is flushed at once, so it appears in order with the test's output.
        std::fflush(stdout);
        return false;
    };
    if (!bringToFront(app.mainWindow())) return failed("the window did not come to the front");
    if (!clickListLine(list, index)) return failed("the line is not on screen");
    // The click counts only when the list reports this index as selected within 5 s.
    if (!waitUntil([&] { return listSelection(list) == index; }, 5000)) return failed("no selection after the click");
    return true;
}

std::wstring answerNextBox(SchedulerApp& app, const std::wstring& caption, int button) {
    HWND box = waitMessageBox(app.processId(), caption, dialogTimeoutMs);
    // No box within 15 s gives an empty string, the same result as a box with no text.
    if (!box) return {};
    const std::wstring text = messageBoxText(box);
    answerMessageBox(box, button);
    // Waiting until the box is destroyed keeps the next call from finding this box again.
    waitUntil([&] { return !IsWindow(box); }, dialogTimeoutMs);
    return text;
}

}  // namespace e2e
