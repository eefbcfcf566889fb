// Messages another program posts to the scheduler's window: they may name any
// window handle and stand for no fact; the window acts only on what is its own.
#include "e2e_fixture.h"
#include "window_search.h"

namespace e2e {
namespace {

struct ForeignMessage {
    const char* what;
    UINT message;
    WPARAM wParam;
    // The handle the message names: 0 the main window, 1 the (hidden) Info window.
    int names;
};

// Each named a control that is none, or stood for a failure that never happened.
const ForeignMessage foreignMessages[] = {
    {"a colour question naming the main window", WM_CTLCOLORSTATIC, 0, 0},
    {"a colour question naming the Info window", WM_CTLCOLORBTN, 0, 1},
    {"an edit's colour question naming the main window", WM_CTLCOLOREDIT, 0, 0},
    {"a click naming the main window", WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0},
    {"a click naming the Info window", WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 1},
    {"the make-up's record failure, with nothing failed", control_ids::MakeUpRecordFailedMessage, 0, 0},
};

TEST_F(SchedulerTest, MessagesOfOtherProgramsNamingNoControlChangeNothing) {
    folder.writeList({L"C:\\Tools\\a.exe|06:00:00|2|"});
    ASSERT_NE(nullptr, start().waitVisibleMainWindow());
    const std::vector<std::wstring> shown = app->listLines(ids::Ausgabe);
    const auto info = topLevelWindows(app->processId(), ORVELTA_INFO_CLASS, ORVELTA_INFO_CAPTION);
    ASSERT_FALSE(info.empty());
    for (const ForeignMessage& foreign : foreignMessages) {
        SCOPED_TRACE(foreign.what);
        const HWND named = foreign.names == 0 ? app->mainWindow() : info.front();
        ASSERT_TRUE(PostMessageW(app->mainWindow(), foreign.message, foreign.wParam, reinterpret_cast<LPARAM>(named)));
        // Answered once the posted message has been handled.
        ASSERT_TRUE(app->answers());
        EXPECT_FALSE(waitUntil([&] { return openMessageBox(app->processId()) != nullptr; }, 1500))
            << "a box came up";
        if (HWND box = openMessageBox(app->processId())) answerMessageBox(box, IDNO);
        ASSERT_TRUE(app->running());
    }
    EXPECT_EQ(shown, app->listLines(ids::Ausgabe));
    EXPECT_FALSE(IsWindowVisible(info.front()));
    // The window's own controls still act: "Zeigen" shows the parameter field.
    app->click(ids::zeig);
    EXPECT_TRUE(app->visible(ids::programmparameter));
}

}  // namespace
}  // namespace e2e
