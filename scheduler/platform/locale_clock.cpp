/*
 * Adapts the system clock and locale to the core's Clock: each reading or given local time becomes
 * a Moment carrying the user's short date and long time texts, a weekday digit and the numeric
 * fields. now and utcOffsetMinutesAt also report the UTC offset the toolkit returns, and readDate
 * parses a short date into a LocalTime at midnight.
 */
#include "platform/locale_clock.h"

#include <windows.h>

#include <utility>

#include "system/locale_formats.h"

namespace platform {
namespace {

tasks::Moment momentOf(const SYSTEMTIME& when) {
    tasks::Moment moment{toolkit::formatShortDate(when), toolkit::formatLongTime(when),
                         static_cast<char>('1' + when.wDayOfWeek), {}, 0};
    moment.local = {when.wYear, when.wMonth, when.wDay, when.wHour, when.wMinute, when.wSecond};
    return moment;
}

}  // namespace

tasks::Moment LocaleClock::now() {
    int utcOffsetMinutes = 0;
    tasks::Moment moment = momentOf(toolkit::localNow(utcOffsetMinutes));
    moment.utcOffsetMinutes = utcOffsetMinutes;
    return moment;
}

int LocaleClock::utcOffsetMinutesAt(long long utcSecond) {
    int utcOffsetMinutes = 0;
    toolkit::localTimeAt(utcSecond, utcOffsetMinutes);
    return utcOffsetMinutes;
}

std::optional<tasks::LocalTime> LocaleClock::readDate(const std::string& shortDate) {
    SYSTEMTIME date{};
    if (!toolkit::tryParseShortDate(shortDate, date)) return std::nullopt;
    return tasks::LocalTime{date.wYear, date.wMonth, date.wDay, 0, 0, 0};
}

tasks::Moment LocaleClock::format(const tasks::LocalTime& when) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(when.year);
    time.wMonth = static_cast<WORD>(when.month);
    time.wDay = static_cast<WORD>(when.day);
    time.wHour = static_cast<WORD>(when.hour);
    time.wMinute = static_cast<WORD>(when.minute);
    time.wSecond = static_cast<WORD>(when.second);
    // time starts zeroed and has no weekday of its own, so withWeekday supplies it before the
    // digit is taken.
    return momentOf(toolkit::withWeekday(time));
}

tasks::TimeFormat LocaleClock::timeFormat() {
    toolkit::TimeFormatParts parts = toolkit::timeFormatParts();
    return {std::move(parts.separator), std::move(parts.am), std::move(parts.pm)};
}

}  // namespace platform
