#pragma once
// What the probe recorded, one record per launch.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The probe appends to this file in its own folder.
constexpr wchar_t probeLogName[] = L"probe-log.txt";

struct ProbeRecord {
    ULONGLONG startedUtc;  // FILETIME
    std::wstring workDirectory;
    std::vector<std::wstring> arguments;
};

// The records of the probe log; none when the probe never ran.
std::vector<ProbeRecord> readProbeLog(const std::wstring& path);

}  // namespace e2e
