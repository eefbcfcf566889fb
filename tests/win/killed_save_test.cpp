// A save killed at any moment leaves the list whole: a helper process saves a
// 50,000-line list again and again, two versions in turn, and is killed at
// random moments; the file is always one complete version.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "process_start.h"
#include "saved_versions.h"
#include "platform/list_files.h"
#include "system/files.h"
#include "system/text_encoding.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

// Starts the helper; nullptr when it could not start (the error printed).
HANDLE startSaver(const std::string& listPath, HANDLE ready, const std::wstring& readyName) {
    const std::wstring exe = toolkit::widen(toolkit::programFolder() + "list_saver.exe");
    PROCESS_INFORMATION process{};
    ResetEvent(ready);
    if (!e2e::startProcess(exe, L"\"" + toolkit::widen(listPath) + L"\" " + readyName, nullptr, process)) {
        std::printf("list_saver.exe did not start, error %lu\n", GetLastError());
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Waits until the helper is about to save; false when it ended or hung first.
bool waitReady(HANDLE saver, HANDLE ready) {
    HANDLE both[] = {ready, saver};
    return WaitForMultipleObjects(2, both, FALSE, 60000) == WAIT_OBJECT_0;
}

// One folder with a list and a helper that saves into it.
struct Lane {
    TestFolder folder;
    std::wstring readyName;
    HANDLE ready = nullptr;
    HANDLE saver = nullptr;
    std::string list() const { return folder.file("Aufgabenliste.txt"); }
};

TEST(KilledSave, ListIsAlwaysOneWholeVersionAndNoTemporaryFilesPileUp) {
    // Helpers run in lanes side by side: starting a process is the slow part here.
    constexpr int lanes = 8, rounds = 25;
    const std::string versionA = wintest::savedVersionBytes('a');
    const std::string versionB = wintest::savedVersionBytes('b');
    Lane lane[lanes];
    for (int i = 0; i < lanes; ++i) {
        platform::writeListLines(lane[i].list(), wintest::savedVersion('a'));
        lane[i].readyName = L"Orvelta-KilledSave-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(i);
        lane[i].ready = CreateEventW(nullptr, TRUE, FALSE, lane[i].readyName.c_str());
        ASSERT_NE(nullptr, lane[i].ready);
    }
    // How long one save takes here, so that the kills fall into saves and between them.
    const ULONGLONG timed = GetTickCount64();
    platform::writeListLines(lane[0].list(), wintest::savedVersion('b'));
    const DWORD saveMs = static_cast<DWORD>(GetTickCount64() - timed) + 1;

    std::mt19937 random(GetTickCount());  // a new series of moments on every run
    std::uniform_int_distribution<DWORD> moment(0, 2 * saveMs);
    int seenA = 0, seenB = 0, leftTemporary = 0;
    for (int round = 0; round < rounds; ++round) {
        for (Lane& l : lane) {
            l.saver = startSaver(l.list(), l.ready, l.readyName);
            ASSERT_NE(nullptr, l.saver) << "round " << round;
        }
        for (Lane& l : lane) ASSERT_TRUE(waitReady(l.saver, l.ready)) << "round " << round;
        for (Lane& l : lane) {
            Sleep(moment(random) / lanes);
            TerminateProcess(l.saver, 1);
        }
        for (Lane& l : lane) {
            WaitForSingleObject(l.saver, INFINITE);
            CloseHandle(l.saver);

            const std::string bytes = wintest::readBytes(l.list());
            ASSERT_TRUE(bytes == versionA || bytes == versionB)
                << "round " << round << ": " << bytes.size() << " bytes, not one whole version";
            (bytes == versionA ? seenA : seenB)++;
            const std::vector<std::string> names = l.folder.fileNames();
            ASSERT_LE(names.size(), 2u) << "round " << round;
            if (names.size() == 2) {
                ASSERT_EQ(names[1], "Aufgabenliste.txt.tmp") << "round " << round;
                ++leftTemporary;
            }
        }
    }
    std::printf("[ figure   ] one save %lu ms; %d kills: version a %d, b %d, temporary file left %d times\n",
                saveMs, lanes * rounds, seenA, seenB, leftTemporary);
    EXPECT_GT(leftTemporary, 0) << "no kill fell into a save";
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);

    // What the program reads is the list, whatever was left beside it; the next
    // save takes the place of what a killed one left.
    for (Lane& l : lane) {
        EXPECT_EQ(platform::readListLines(l.list()).size(), 50000u);
        CloseHandle(l.ready);
        platform::writeListLines(l.list(), {"neu"});
        EXPECT_EQ(wintest::readBytes(l.list()), "neu\r\n");
        EXPECT_EQ(l.folder.fileNames(), std::vector<std::string>{"Aufgabenliste.txt"});
    }
}

}  // namespace
