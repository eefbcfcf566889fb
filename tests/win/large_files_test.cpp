// Huge and hostile list files: read whole, no crash, memory in proportion to the file.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "platform/list_files.h"
#include "system/files.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

// The peak is process-wide, so a figure also covers the tests run earlier in the same process.
double peakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

void report(const char* what, std::size_t fileBytes, DWORD startTicks) {
    std::printf("[ figure ] %s: file %.1f MB, %lu ms, peak working set %.1f MB\n", what,
                static_cast<double>(fileBytes) / (1024.0 * 1024.0),
                static_cast<unsigned long>(GetTickCount() - startTicks), peakMegabytes());
}

TEST(LargeListFile, OneMegabyteLine) {
    TestFolder folder;
    const std::string path = folder.file("lang.txt");
    const std::string line(1 << 20, '\xE4');  // ä in CP1252, two bytes in UTF-8
    wintest::writeBytes(path, line + "\r\nende\r\n");

    const DWORD start = GetTickCount();
    const std::vector<std::string> lines = platform::readListLines(path);
    report("1 MB line", line.size(), start);

    ASSERT_EQ(lines.size(), 2u);
    // Each 0xE4 byte becomes two UTF-8 bytes, so the 1,048,576-byte line reads back as 2,097,152
    // bytes.
    EXPECT_EQ(lines[0].size(), 2u * line.size());
    EXPECT_EQ(lines[0].substr(0, 4), "\xC3\xA4\xC3\xA4");
    EXPECT_EQ(lines[1], "ende");

    platform::writeListLines(path, lines);
    // Writing converts back to the code page and reproduces the original bytes exactly, including
    // CR LF.
    EXPECT_EQ(wintest::readBytes(path), line + "\r\nende\r\n");
}

TEST(LargeListFile, AMillionLines) {
    TestFolder folder;
    const std::string path = folder.file("viele.txt");
    std::string bytes;
    const std::size_t count = 1000000;
    for (std::size_t i = 0; i < count; ++i) {
        // Each line is 26 to 31 bytes with its CR LF, about 30 MB in all.
        bytes += "C:\\T\\p" + std::to_string(i) + ".exe|22:15:00|26|\r\n";
    }
    wintest::writeBytes(path, bytes);

    DWORD start = GetTickCount();
    const std::vector<std::string> lines = platform::readListLines(path);
    report("a million lines, read", bytes.size(), start);
    ASSERT_EQ(lines.size(), count);
    EXPECT_EQ(lines[0], "C:\\T\\p0.exe|22:15:00|26|");
    EXPECT_EQ(lines[count - 1], "C:\\T\\p999999.exe|22:15:00|26|");

    start = GetTickCount();
    platform::writeListLines(path, lines);
    report("a million lines, written", bytes.size(), start);
    // The written file equals the input, so the lines and their CR LF ends come back unchanged.
    EXPECT_EQ(wintest::readBytes(path), bytes);
}

TEST(LargeListFile, RandomBytesReadAndRewriteStably) {
    TestFolder folder;
    const std::string path = folder.file("zufall.txt");
    // A fixed seed gives the same 4 MB every run, so a failure can be repeated.
    std::mt19937 random(20081224);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(4 << 20, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    wintest::writeBytes(path, bytes);

    const DWORD start = GetTickCount();
    const std::vector<std::string> first = platform::readListLines(path);
    report("4 MB of random bytes", bytes.size(), start);
    EXPECT_GT(first.size(), 1000u);  // CR and LF each come about once in 256 bytes

    // Every byte of the code page maps to a character and back, so a rewrite
    // keeps all text and only normalises the line ends.
    platform::writeListLines(path, first);
    // Reading the rewritten file gives the same lines again, so a second rewrite would change
    // nothing.
    EXPECT_EQ(platform::readListLines(path), first);
    std::size_t textBytes = 0;
    // Only the line-break bytes may change in number; every other byte must survive the rewrite,
    // so the counts of everything else are compared.
    for (char c : bytes) textBytes += (c != '\r' && c != '\n');
    std::size_t rewrittenText = 0;
    for (char c : wintest::readBytes(path)) rewrittenText += (c != '\r' && c != '\n');
    EXPECT_EQ(rewrittenText, textBytes);
}

}  // namespace
