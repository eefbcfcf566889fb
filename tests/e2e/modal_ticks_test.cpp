// While the program waits in a message box its timers go on: the clock line
// moves and a task whose minute comes meanwhile starts on time.
#include "e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(SchedulerTest, TaskStartsOnTimeWhileAMessageBoxIsOpen) {
    // The next minute, with time enough before it to start and open the box.
    ULONGLONG dueUtc = momentAt(utcNow()).minuteStartUtc + 60 * fileTimeSecond;
    if (dueUtc - utcNow() < 8 * fileTimeSecond) dueUtc += 60 * fileTimeSecond;
    const LocalMoment due = momentAt(dueUtc);
    folder.writeList({weekdayTask(folder.probe(), due, L"/modal")});

    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    // "Hinzufügen" with an empty editor asks for the missing data and waits.
    app.clickAndLeave(ids::Add);
    HWND box = waitMessageBox(app.processId(), applicationTitle, 10000);
    ASSERT_NE(nullptr, box);
    const std::wstring clockWhenOpened = app.text(ids::Ldatum);

    const DWORD untilDue = static_cast<DWORD>((due.minuteStartUtc - utcNow()) / 10000);
    EXPECT_TRUE(waitUntil([&] { return !readProbeLog(folder.probeLog()).empty(); }, untilDue + 10000));
    EXPECT_EQ(box, openMessageBox(app.processId())) << "the box stayed open meanwhile";
    EXPECT_NE(clockWhenOpened, app.text(ids::Ldatum)) << "the clock line went on";

    const auto records = readProbeLog(folder.probeLog());
    ASSERT_EQ(1u, records.size());
    EXPECT_GE(records[0].startedUtc, due.minuteStartUtc);
    EXPECT_LT(records[0].startedUtc, due.minuteStartUtc + 3 * fileTimeSecond);
    answerMessageBox(box, IDOK);
    EXPECT_TRUE(app.answers());
}

}  // namespace
}  // namespace e2e
