// Tasks due in the current minute, in the user's formats, launched through the
// shell: the probe records what it was given.
#include <algorithm>
#include <cstdio>

#include "e2e_fixture.h"

namespace e2e {
namespace {

struct LaunchCase {
    const char* name;
    const char* settings;  // nullptr: no Settings.ini (scheduling active)
    bool fires;
};

class LaunchTest : public SchedulerTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, DueTasksFireOnceInTheirMinuteWithParametersAndFolder) {
    const LaunchCase& launch = GetParam();
    // Room for start-up, the launch and the watch below inside one minute.
    const LocalMoment due = calmMoment(15);
    folder.writeList({weekdayTask(folder.probe(), due, L"/x \"a b\""), datedTask(folder.probe(), due, L"")});
    if (launch.settings) folder.writeBytes(L"Settings.ini", launch.settings);
    // In launch order; the two probes may log in either order.
    std::vector<std::vector<std::wstring>> expectedArguments = {{L"/x", L"a b"}, {}};
    std::sort(expectedArguments.begin(), expectedArguments.end());

    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_EQ(2u, app.listLines(ids::Ausgabe).size());
    if (launch.fires)
        waitUntil([&] { return readProbeLog(folder.probeLog()).size() >= 2; }, 15000);
    else
        Sleep(3000);  // a few planner ticks
    Sleep(5000);      // and it does not fire again in that minute

    auto records = readProbeLog(folder.probeLog());
    ASSERT_EQ(launch.fires ? 2u : 0u, records.size());
    std::vector<std::vector<std::wstring>> arguments;
    for (const auto& record : records) {
        arguments.push_back(record.arguments);
        EXPECT_EQ(folder.probeFolder(), record.workDirectory);
        EXPECT_GE(record.startedUtc, due.minuteStartUtc);
        EXPECT_LT(record.startedUtc, due.minuteStartUtc + 60 * fileTimeSecond);
        std::printf("[ figure   ] launch %.0f ms after CreateProcess of the scheduler\n",
                    millisecondsBetween(app.startedUtc(), record.startedUtc));
    }
    std::sort(arguments.begin(), arguments.end());
    if (launch.fires) {
        EXPECT_EQ(expectedArguments, arguments);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Activation, LaunchTest,
    ::testing::Values(LaunchCase{"Active", nullptr, true},
                      LaunchCase{"Inactive", "[Optionen]\r\nMinimiert=0\r\nAktiviert=0\r\n", false}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
