#pragma once
// The two versions of a 50,000-line task list that the killed-save helper saves
// in turn, shared by the helper and the test that kills it.
#include <cstdio>
#include <string>
#include <vector>

namespace wintest {

inline std::vector<std::string> savedVersion(char version) {
    std::vector<std::string> lines;
    lines.reserve(50000);
    char line[96];
    for (int i = 0; i < 50000; ++i) {
        std::snprintf(line, sizeof line, "C:\\Programme\\Werkzeuge\\Aufgabe%05d.exe|22:15:00|26|/%c", i, version);
        lines.push_back(line);
    }
    return lines;
}

// The file as a complete save of that version writes it.
inline std::string savedVersionBytes(char version) {
    std::string bytes;
    for (const std::string& line : savedVersion(version)) bytes += line + "\r\n";
    return bytes;
}

}  // namespace wintest
