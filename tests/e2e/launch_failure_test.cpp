// A task that cannot start, beside a probe due in the same minute: the probe
// starts on time, Protokoll.txt holds both outcomes, the user sees the failure
// (a box while the window is visible; minimised, no box but the icon, whose
// balloon opens the history), and the next minute's task still starts while
// the box is open.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "history_lines.h"
#include "notification_area.h"
#include "text_file_handler.h"
#include "wide_text.h"

namespace e2e {
namespace {

struct FailureCase {
    const char* name;
    const char* settings;
    bool boxShown;
};

class LaunchFailureTest : public SchedulerTest, public ::testing::WithParamInterface<FailureCase> {};

bool startsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::wstring& text, const std::wstring& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST_P(LaunchFailureTest, AFailedStartIsRecordedAndShownWhileOtherStartsGoOn) {
    const FailureCase& failure = GetParam();
    const LocalMoment due = calmMoment(20);
    const LocalMoment next = momentAt(due.minuteStartUtc + 60 * fileTimeSecond);
    const std::wstring missing = folder.file(L"Gel\u00f6scht\\weg.exe");
    folder.writeList({weekdayTask(missing, due, L""), weekdayTask(folder.probe(), due, L"/jetzt"),
                      weekdayTask(folder.probe(), next, L"/danach")});
    folder.writeBytes(L"Settings.ini", failure.settings);

    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow());
    // The history line comes when the shell has started the probe; the probe's own record a moment later.
    ASSERT_TRUE(waitUntil(
        [&] { return startLines(folder).size() >= 2 && !readProbeLog(folder.probeLog()).empty(); }, 15000));
    const std::vector<std::wstring> history = startLines(folder);
    ASSERT_EQ(2u, history.size());
    // Requested in the due minute: the date and the hour and minute of the long time.
    const std::wstring requested = due.date + L" " + due.time.substr(0, 5);
    const std::wstring* failed = nullptr;
    for (const std::wstring& line : history) {
        EXPECT_TRUE(startsWith(line, requested)) << toUtf8(line);
        if (line.find(L" | nicht gestartet: ") != std::wstring::npos) failed = &line;
    }
    ASSERT_NE(nullptr, failed) << "no failed start in the history";
    EXPECT_TRUE(endsWith(*failed, L" | " + missing + L" | ")) << toUtf8(*failed);
    const std::wstring started = L" | gestartet | " + folder.probe() + L" | /jetzt";
    EXPECT_TRUE(endsWith(history[0], started) || endsWith(history[1], started));
    const std::size_t reasonStart = failed->find(L"nicht gestartet: ") + 17;
    const std::wstring reason = failed->substr(reasonStart, failed->find(L" | ", reasonStart) - reasonStart);
    EXPECT_FALSE(reason.empty());

    const auto probes = readProbeLog(folder.probeLog());
    ASSERT_EQ(1u, probes.size());
    EXPECT_EQ(std::vector<std::wstring>{L"/jetzt"}, probes[0].arguments);
    EXPECT_LT(probes[0].startedUtc, due.minuteStartUtc + 60 * fileTimeSecond);

    HWND box = waitMessageBox(app.processId(), applicationTitle, failure.boxShown ? 10000 : 2000);
    if (failure.boxShown) {
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(missing + L"\n" + reason, messageBoxText(box));
    } else {
        EXPECT_EQ(nullptr, box) << toUtf8(messageBoxText(box));
        EXPECT_TRUE(trayIconPresent(app.mainWindow()));
    }

    // The next minute's task starts on time, with the box still open.
    const DWORD untilNext = DWORD((next.minuteStartUtc - utcNow()) / 10000);
    EXPECT_TRUE(waitUntil([&] { return readProbeLog(folder.probeLog()).size() >= 2; }, untilNext + 10000));
    const auto later = readProbeLog(folder.probeLog());
    ASSERT_EQ(2u, later.size());
    EXPECT_EQ(std::vector<std::wstring>{L"/danach"}, later[1].arguments);
    EXPECT_GE(later[1].startedUtc, next.minuteStartUtc);
    EXPECT_LT(later[1].startedUtc, next.minuteStartUtc + 3 * fileTimeSecond);
    EXPECT_TRUE(waitUntil([&] { return startLines(folder).size() == 3; }, 5000));
    HWND open = openMessageBox(app.processId());
    EXPECT_EQ(box, open) << "one box, and it stayed open: " << toUtf8(open ? messageBoxText(open) : L"");
    if (box) {
        answerMessageBox(box, IDOK);
        EXPECT_TRUE(waitUntil([&] { return openMessageBox(app.processId()) == nullptr; }, 5000));
        EXPECT_TRUE(app.answers());
    } else {
        // A click on the balloon opens the history through the shell.
        const ProbeOpensTextFiles association(folder.probe());
        sendTrayMouse(app.mainWindow(), NIN_BALLOONUSERCLICK);
        EXPECT_TRUE(waitUntil([&] { return readProbeLog(folder.probeLog()).size() >= 3; }, 20000))
            << toUtf8(openMessageBox(app.processId()) ? messageBoxText(openMessageBox(app.processId())) : L"");
        const auto opened = readProbeLog(folder.probeLog());
        ASSERT_EQ(3u, opened.size());
        EXPECT_EQ(std::vector<std::wstring>{folder.file(L"Protokoll.txt")}, opened[2].arguments);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, LaunchFailureTest,
    ::testing::Values(FailureCase{"Visible", "[Optionen]\r\nMinimiert=0\r\nAktiviert=1\r\n", true},
                      FailureCase{"Minimised", "[Optionen]\r\nMinimiert=1\r\nAktiviert=1\r\n", false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Three tasks that cannot start, due in the same minute, are told as one batch:
// in the notification area one balloon that counts them, never one per start;
// with the window open the box names the first and counts the others (a box
// open already holds back what comes meanwhile for one box after it).
struct BatchCase {
    const char* name;
    bool minimised;
};

class FailureBatchTest : public SchedulerTest, public ::testing::WithParamInterface<BatchCase> {};

int countOf(const std::wstring& text, const std::wstring& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST_P(FailureBatchTest, StartsFailingInOneMinuteAreToldOnce) {
    const bool minimised = GetParam().minimised;
    const LocalMoment due = calmMoment(15);
    std::vector<std::wstring> lines;
    for (const wchar_t* name : {L"eins", L"zwei", L"drei"})
        lines.push_back(weekdayTask(folder.file(L"Gel\u00f6scht\\") + name + L".exe", due, L""));
    folder.writeList(lines);
    folder.writeBytes(L"Settings.ini",
                      minimised ? "[Optionen]\r\nMinimiert=1\r\nAktiviert=1\r\n" : "[Optionen]\r\nMinimiert=0\r\nAktiviert=1\r\n");
    // Takes the icon and keeps what the program asks of it; the real area shows no balloon to read.
    const StandInNotificationArea area(true);
    ASSERT_TRUE(area.ready());

    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitMainWindow());
    ASSERT_TRUE(waitUntil([&] { return startLines(folder).size() >= 3; }, 15000));
    for (const std::wstring& line : startLines(folder))
        EXPECT_NE(std::wstring::npos, line.find(L" | nicht gestartet: ")) << toUtf8(line);

    const std::wstring perStart = L"Aufgabe nicht gestartet";
    const std::wstring counted = L"3 Aufgaben konnten nicht gestartet werden";
    if (minimised) {
        EXPECT_TRUE(waitUntil([&] { return area.requestsWith(counted) > 0; }, 10000));
        Sleep(3000);  // a balloon per start would have come by now
        EXPECT_EQ(1, area.requestsWith(counted));
        EXPECT_EQ(0, area.requestsWith(perStart));
        EXPECT_EQ(nullptr, openMessageBox(app.processId()));
        return;
    }
    // One box, or a second one for what came back while the first was open: together all three.
    int named = 0, boxes = 0;
    while (HWND box = waitMessageBox(app.processId(), applicationTitle, boxes == 0 ? 10000 : 3000)) {
        const std::wstring text = messageBoxText(box);
        std::printf("[ note     ] box: %s\n", toUtf8(text).c_str());
        ++boxes;
        named += 1 + countOf(text, L"Eine weitere Aufgabe wurde nicht gestartet");
        const std::size_t more = text.find(L" weitere Aufgaben wurden nicht gestartet");
        if (more != std::wstring::npos) named += std::stoi(text.substr(text.rfind(L"\n", more) + 1));
        answerMessageBox(box, IDOK);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }, 5000));
    }
    EXPECT_LE(boxes, 2);
    EXPECT_EQ(3, named);
    EXPECT_EQ(0, area.requestsWith(perStart) + area.requestsWith(counted));
}

INSTANTIATE_TEST_SUITE_P(Window, FailureBatchTest,
                         ::testing::Values(BatchCase{"InTheNotificationArea", true}, BatchCase{"Open", false}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
