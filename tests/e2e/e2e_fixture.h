#pragma once
// Every test gets a fresh program folder, no autostart value, and a scheduler
// that is ended (with its message boxes) before the folder goes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "locale_moment.h"
#include "message_box.h"
#include "probe_log.h"
#include "program_folder.h"
#include "run_key.h"
#include "scheduler_app.h"
#include "wait_until.h"
#include "window/control_ids.h"

namespace e2e {

namespace ids = control_ids;

// Texts the scheduler shows.
inline const std::wstring deactivateCaption = L"Deaktivieren";
inline const std::wstring activateCaption = L"Aktivieren";
inline const std::wstring errorCaption = L"Fehler";
inline const std::wstring applicationTitle = L"Orvelta scheduler";
inline const std::wstring invalidListQuestion =
    L"Die Aufgabenliste ist ung\u00fcltig oder besch\u00e4digt. Soll sie neu erstellt werden?";

// The line Ausgabe shows for a task: the path cut to 36 characters and "...".
std::wstring listLine(const std::wstring& path, const std::wstring& timeKey, const std::wstring& dayText);

// A first start in a folder without files: the window shows, active, with an empty list and
// both boxes clear, and nothing is written beside the program (`programFolder` ends in a backslash).
void expectFreshStart(SchedulerApp& app, const std::wstring& programFolder);

// An option of Settings.ini in the program folder; -1 when the key or file is missing.
int iniOption(const ProgramFolder& folder, const wchar_t* key);

// "Info" clicked on the main window; the Info window once it shows, or nullptr.
HWND openInfoWindow(SchedulerApp& app);
// "Regel…" pressed (the editor in its rule mode); the rule dialog once it shows, or null.
HWND openRuleDialog(SchedulerApp& app);

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the folder's scheduler.exe from a working directory outside its folder.
    SchedulerApp& start();
    // Ends the running scheduler and starts it again.
    SchedulerApp& restart();

    ProgramFolder folder;
    std::unique_ptr<SchedulerApp> app;
};

}  // namespace e2e
