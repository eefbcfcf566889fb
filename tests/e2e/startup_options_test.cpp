// Start-up state from Settings.ini, the activation toggle and the Autostart box.
#include "e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(SchedulerTest, FreshStartIsActiveWritesNothingAndTheToggleSurvivesARestart) {
    SchedulerApp& first = start();
    ASSERT_NO_FATAL_FAILURE(expectFreshStart(first, folder.path()));

    // click returns after the handler has finished, so the checks below read the state it left.
    first.click(ids::deakt);
    EXPECT_EQ(activateCaption, first.text(ids::deakt));
    EXPECT_FALSE(first.visible(ids::Image1));
    // As in the MissingKeys case below, -1 marks a key that the file does not hold.
    EXPECT_EQ(-1, iniOption(folder, L"Minimiert")) << "a click writes only the key it changed";
    EXPECT_EQ(0, iniOption(folder, L"Aktiviert"));

    // The restart reads the stored Aktiviert=0 and must come up inactive.
    SchedulerApp& second = restart();
    ASSERT_NE(nullptr, second.waitVisibleMainWindow());
    EXPECT_FALSE(second.visible(ids::Image1));
    EXPECT_EQ(activateCaption, second.text(ids::deakt));

    second.click(ids::deakt);
    EXPECT_TRUE(second.visible(ids::Image1));
    EXPECT_EQ(deactivateCaption, second.text(ids::deakt));
    EXPECT_EQ(1, iniOption(folder, L"Aktiviert"));
}

// Each value describes one Settings.ini content and the window state expected from it.
struct StartOptions {
    const char* name;
    const char* settings;  // nullptr: no Settings.ini
    bool active;
    bool minimised;
    int storedAktiviert;  // as the file has it; the minimised start writes Minimiert only
};

// Combines the fixture with a value-parameterised test, so each StartOptions value runs as its own
// case.
class StartOptionsTest : public SchedulerTest, public ::testing::WithParamInterface<StartOptions> {};

TEST_P(StartOptionsTest, WindowStartsInTheStoredState) {
    const StartOptions& options = GetParam();
    // When settings is nullptr, no Settings.ini is written and the program starts on its defaults.
    if (options.settings) folder.writeBytes(L"Settings.ini", options.settings);

    // The waitUntil result below is not checked: in the cases that are not minimised it just lets
    // 2 s pass, so a late minimise would still show up in the checks.
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow());
    // The minimised start happens at the window's first activation, just after it shows,
    // and ends with ticking "minimiert starten", which saves its option.
    waitUntil([&] { return IsIconic(app.mainWindow()) && app.checked(ids::minimiert) &&
                           iniOption(folder, L"Minimiert") == 1; },
              options.minimised ? 15000 : 2000);

    // IsIconic returns a BOOL, so it is compared with FALSE to get a bool for the comparison.
    EXPECT_EQ(options.minimised, IsIconic(app.mainWindow()) != FALSE);
    EXPECT_EQ(options.minimised, app.checked(ids::minimiert));
    EXPECT_EQ(options.active, app.visible(ids::Image1));
    EXPECT_EQ(options.active ? deactivateCaption : activateCaption, app.text(ids::deakt));
    if (options.minimised) {
        EXPECT_EQ(1, iniOption(folder, L"Minimiert"));
        EXPECT_EQ(options.storedAktiviert, iniOption(folder, L"Aktiviert"));
    } else {
        // Nothing is saved at the end either.
        app.end();
        EXPECT_EQ(options.settings ? std::optional<std::string>(options.settings) : std::nullopt,
                  folder.readBytes(L"Settings.ini"));
    }
}

// The lambda names each case after its name field, for example Minimised.
INSTANTIATE_TEST_SUITE_P(
    Settings, StartOptionsTest,
    ::testing::Values(StartOptions{"Inactive", "[Optionen]\r\nMinimiert=0\r\nAktiviert=0\r\n", false, false, 0},
                      StartOptions{"Minimised", "[Optionen]\r\nMinimiert=1\r\nAktiviert=1\r\n", true, true, 1},
                      StartOptions{"InactiveMinimised", "[Optionen]\r\nMinimiert=1\r\nAktiviert=0\r\n", false, true,
                                   0},
                      StartOptions{"AnyNonZeroIsTrue", "[Optionen]\r\nAktiviert=7\r\nMinimiert=-1\r\n", true, true, 7},
                      StartOptions{"MissingKeys", "[Optionen]\r\n", true, false, -1}),
    [](const ::testing::TestParamInfo<StartOptions>& info) { return std::string(info.param.name); });

// PowerShell's Out-File writes Settings.ini in UTF-16 with a mark: the stored choices
// hold, and the start that saves "minimiert starten" keeps the file in UTF-16.
TEST_F(SchedulerTest, SettingsInUtf16AreReadAndWrittenBackInUtf16) {
    const std::wstring stored = L"[Optionen]\r\nMinimiert=1\r\nAktiviert=0\r\n";
    // FF FE is the UTF-16 little-endian byte-order mark.
    std::string bytes = "\xFF\xFE";
    // Each UTF-16 unit is stored low byte first: L'M', unit 0x004D, becomes the bytes 0x4D and
    // 0x00.
    for (const wchar_t unit : stored) bytes += {char(unit & 0xFF), char(unit >> 8)};
    folder.writeBytes(L"Settings.ini", bytes);
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow());
    // Minimiert=1 must minimise the window and tick the box, even in UTF-16.
    EXPECT_TRUE(waitUntil([&] { return IsIconic(app.mainWindow()) && app.checked(ids::minimiert); }, 15000));
    EXPECT_EQ(activateCaption, app.text(ids::deakt));
    // Activating writes Aktiviert=1, so the file is rewritten and its encoding can be checked.
    app.click(ids::deakt);
    // value_or("") makes a missing file fail the mark check instead of throwing.
    const std::string written = folder.readBytes(L"Settings.ini").value_or("");
    EXPECT_EQ("\xFF\xFE", written.substr(0, 2));
    EXPECT_EQ(1, iniOption(folder, L"Minimiert"));
    EXPECT_EQ(1, iniOption(folder, L"Aktiviert"));
}

TEST_F(SchedulerTest, AutostartBoxWritesTheRunValueAndClearingItDeletesIt) {
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    // The autostart value must be absent before the box is ticked.
    EXPECT_FALSE(readAutostart().has_value());

    app.click(ids::autorun);
    EXPECT_TRUE(app.checked(ids::autorun));
    EXPECT_EQ(autostartData(folder.path()), readAutostart());

    app.click(ids::autorun);
    EXPECT_FALSE(app.checked(ids::autorun));
    EXPECT_FALSE(readAutostart().has_value());
}

}  // namespace
}  // namespace e2e
