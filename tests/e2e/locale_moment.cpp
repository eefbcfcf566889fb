/*
 * Converts between UTC FILETIME counts and the user's local date and time texts, using the same
 * GetDateFormatW and GetTimeFormatW calls the scheduler uses. momentAt turns one UTC reading into
 * a LocalMoment holding local fields, the start of its minute, texts and a weekday digit.
 * calmMoment avoids the last seconds of a minute. The task-line builders join a path with those
 * texts.
 */
#include "locale_moment.h"

namespace e2e {

namespace {

FILETIME toFileTime(ULONGLONG value) {
    FILETIME time;
    time.dwLowDateTime = DWORD(value);
    time.dwHighDateTime = DWORD(value >> 32);
    return time;
}

ULONGLONG fromFileTime(const FILETIME& time) { return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

}  // namespace

std::wstring shortDateText(const SYSTEMTIME& when) {
    wchar_t text[128];
    int length = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, text, 128);
    // The returned length counts the terminator, hence the -1; a failed call returns 0 and gives
    // an empty text.
    return length > 0 ? std::wstring(text, length - 1) : std::wstring();
}

std::wstring longTimeText(const SYSTEMTIME& when) {
    wchar_t text[128];
    int length = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &when, nullptr, text, 128);
    return length > 0 ? std::wstring(text, length - 1) : std::wstring();
}

ULONGLONG utcNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return fromFileTime(now);
}

LocalMoment momentAt(ULONGLONG utc) {
    LocalMoment moment{};
    moment.utc = utc;
    FILETIME universal = toFileTime(utc), local;
    FileTimeToLocalFileTime(&universal, &local);
    FileTimeToSystemTime(&local, &moment.local);
    // Takes away the local seconds, the milliseconds and the part below a millisecond: at 56.789 s
    // plus 5000 units, that is 56 × 10'000'000 + 789 × 10'000 + 5000.
    moment.minuteStartUtc =
        utc - moment.local.wSecond * fileTimeSecond - moment.local.wMilliseconds * (fileTimeSecond / 1000) -
        (utc % (fileTimeSecond / 1000));
    moment.date = shortDateText(moment.local);
    moment.time = longTimeText(moment.local);
    // wDayOfWeek 0 is Sunday, so it gives '1'.
    moment.weekdayDigit = wchar_t(L'1' + moment.local.wDayOfWeek);
    return moment;
}

LocalMoment calmMoment(int marginSeconds) {
    LocalMoment now = momentAt(utcNow());
    if (now.local.wSecond < 60 - marginSeconds) return now;
    ULONGLONG nextMinute = now.minuteStartUtc + 60 * fileTimeSecond;
    // Converts the remaining 100 ns units to milliseconds, plus 50 ms so the wake-up lands past
    // the minute boundary.
    Sleep(DWORD((nextMinute - now.utc) / 10'000) + 50);
    return momentAt(utcNow());
}

double millisecondsBetween(ULONGLONG earlier, ULONGLONG later) {
    return (double(later) - double(earlier)) / 10'000.0;
}

std::wstring weekdayTask(const std::wstring& path, const LocalMoment& due, const std::wstring& parameters) {
    return path + L"|" + due.time + L"|" + due.weekdayDigit + L"|" + parameters;
}

std::wstring datedTask(const std::wstring& path, const LocalMoment& due, const std::wstring& parameters) {
    return path + L"|" + due.time + L"|D" + due.date + L"|" + parameters;
}

}  // namespace e2e
