// The clock line: it rests while the window is minimised and is current the
// moment the time changes or the window is shown again.
#include "e2e_fixture.h"
#include "wide_text.h"

namespace e2e {
namespace {

// The clock line as the program writes it, for now and the second before.
bool showsNow(const std::wstring& line) {
    const ULONGLONG now = utcNow();
    for (ULONGLONG at : {now, now - fileTimeSecond}) {
        const LocalMoment moment = momentAt(at);
        if (line == moment.date + L" - " + moment.time) return true;
    }
    return false;
}

TEST_F(SchedulerTest, ClockLineRestsWhileMinimisedAndIsCurrentAtOnceOnATimeChangeOrRestore) {
    SchedulerApp& app = start();
    HWND window = app.waitVisibleMainWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(waitUntil([&] { return showsNow(app.text(ids::Ldatum)); }, 5000));

    SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(IsIconic(window));
    const std::wstring rested = app.text(ids::Ldatum);
    Sleep(2500);
    EXPECT_EQ(rested, app.text(ids::Ldatum)) << "redrawn while nobody could see it";

    // The system tells every window when the time or the time zone was changed.
    SendMessageW(window, WM_TIMECHANGE, 0, 0);
    EXPECT_TRUE(showsNow(app.text(ids::Ldatum))) << "after a time change: " << toUtf8(app.text(ids::Ldatum));

    Sleep(2500);
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(showsNow(app.text(ids::Ldatum))) << "when shown again: " << toUtf8(app.text(ids::Ldatum));
    EXPECT_TRUE(waitUntil([&] { return app.text(ids::Ldatum) != rested && showsNow(app.text(ids::Ldatum)); }, 5000))
        << "ticking again";
}

}  // namespace
}  // namespace e2e
