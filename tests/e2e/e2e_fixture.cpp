/*
 * Builds the shared test fixture and its helpers on SchedulerApp. The fixture clears the autostart
 * value around each test and owns the running scheduler in a unique_ptr. The window helpers click
 * a main-window button, then poll for the program's top-level window of a given class and caption.
 * The other helpers shape the expected list line, check a fresh start, and read one option from
 * Settings.ini.
 */
#include "e2e_fixture.h"

#include "window_search.h"

namespace e2e {

std::wstring listLine(const std::wstring& path, const std::wstring& timeKey, const std::wstring& dayText) {
    // A 40-character path shows its first 36 characters followed by "...", then for example " >
    // 22:15:00 Uhr > " and the day text.
    const std::wstring shown = path.size() <= 36 ? path : path.substr(0, 36) + L"...";
    return shown + L" > " + timeKey + L" Uhr > " + dayText;
}

void expectFreshStart(SchedulerApp& app, const std::wstring& programFolder) {
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    EXPECT_TRUE(app.visible(ids::Image1));
    EXPECT_EQ(deactivateCaption, app.text(ids::deakt));
    EXPECT_TRUE(app.listLines(ids::Ausgabe).empty());
    EXPECT_FALSE(app.checked(ids::autorun));
    EXPECT_FALSE(app.checked(ids::minimiert));
    EXPECT_FALSE(readFileBytes(programFolder + L"Settings.ini").has_value());
    EXPECT_FALSE(readFileBytes(programFolder + L"Aufgabenliste.txt").has_value());
}

int iniOption(const ProgramFolder& folder, const wchar_t* key) {
    // GetPrivateProfileIntW returns the default -1 when the section, key or file is missing.
    return int(GetPrivateProfileIntW(L"Optionen", key, -1, folder.file(L"Settings.ini").c_str()));
}

namespace {

// A window of the program, once it shows; null after the wait.
HWND waitShownWindow(SchedulerApp& app, const wchar_t* className, const wchar_t* caption) {
    HWND window = nullptr;
    // Each poll takes the first matching window; after 15 s the last one found is returned,
    // whether visible or not, or null if none matched.
    waitUntil(
        [&] {
            auto found = topLevelWindows(app.processId(), className, caption);
            window = found.empty() ? nullptr : found.front();
            return window && IsWindowVisible(window);
        },
        15000);
    return window;
}

}  // namespace

HWND openInfoWindow(SchedulerApp& app) {
    app.click(ids::nfo);
    return waitShownWindow(app, ORVELTA_INFO_CLASS, ORVELTA_INFO_CAPTION);
}

HWND openRuleDialog(SchedulerApp& app) {
    // Modal: its loop holds the handler of the click until the dialog closes.
    app.clickAndLeave(ids::Regel);
    return waitShownWindow(app, ORVELTA_RULE_CLASS, ORVELTA_RULE_CAPTION);
}

void SchedulerTest::SetUp() { deleteAutostart(); }

void SchedulerTest::TearDown() {
    // The scheduler is ended before the autostart value is cleared, so the value is deleted only
    // once no program of the test is running.
    app.reset();
    deleteAutostart();
}

SchedulerApp& SchedulerTest::start() {
    // make_unique builds the new app before the assignment releases any previous one.
    app = std::make_unique<SchedulerApp>(folder.scheduler(), folder.outside());
    return *app;
}

SchedulerApp& SchedulerTest::restart() {
    // Resetting first ends the old instance, so two schedulers never run at the same time.
    app.reset();
    return start();
}

}  // namespace e2e
