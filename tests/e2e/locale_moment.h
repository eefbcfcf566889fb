#pragma once
// The clock as the scheduler sees it: the user's short date and long time
// formats (the same GetDateFormatW/GetTimeFormatW calls), so a task written here
// matches the program's "current minute" under whatever formats Wine gives.
#include <windows.h>

#include <string>

namespace e2e {

struct LocalMoment {
    SYSTEMTIME local;             // the moment in local time
    ULONGLONG utc;                // the same moment, UTC FILETIME
    ULONGLONG minuteStartUtc;     // start of its minute, UTC FILETIME
    std::wstring date;            // short date format
    std::wstring time;            // long time format
    wchar_t weekdayDigit;         // '1' = Sunday .. '7' = Saturday
};

constexpr ULONGLONG fileTimeSecond = 10'000'000;

ULONGLONG utcNow();
LocalMoment momentAt(ULONGLONG utc);
// Now, after first waiting for the next minute when fewer than `marginSeconds`
// remain in the current one, so a task "due now" stays due while a test runs.
LocalMoment calmMoment(int marginSeconds);
// Milliseconds from `earlier` to `later`, both UTC FILETIMEs.
double millisecondsBetween(ULONGLONG earlier, ULONGLONG later);

// A time or date as the scheduler formats it (long time, short date format).
std::wstring longTimeText(const SYSTEMTIME& when);
std::wstring shortDateText(const SYSTEMTIME& when);

// Task lines as the editor writes them.
std::wstring weekdayTask(const std::wstring& path, const LocalMoment& due, const std::wstring& parameters);
std::wstring datedTask(const std::wstring& path, const LocalMoment& due, const std::wstring& parameters);

}  // namespace e2e
