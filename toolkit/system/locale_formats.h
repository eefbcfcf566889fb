#pragma once
// The user's short date and long time formats: formatting, and reading text
// written in them back.
#include <string>

struct _SYSTEMTIME;

namespace toolkit {

// The local date and time now, from one reading of the clock.
_SYSTEMTIME localNow();
// The same from one reading of UTC, with how far local time is ahead of UTC then.
_SYSTEMTIME localNow(int& utcOffsetMinutes);
// The local time at a moment given in UTC seconds since 1970, by the rules of
// the user's time zone, with how far it is ahead of UTC then.
_SYSTEMTIME localTimeAt(long long utcSecond, int& utcOffsetMinutes);
// `when` with its weekday filled in; throws when the calendar cannot hold the date.
_SYSTEMTIME withWeekday(_SYSTEMTIME when);

// Today's date / the given day in the user's short date format (German default 24.12.2008).
std::string formatShortDate(const _SYSTEMTIME& when);
// The given time in the user's long time format (German default 22:15:00).
std::string formatLongTime(const _SYSTEMTIME& when);
// What text in the user's long time format is read by: the separator between
// hours, minutes and seconds, and the AM and PM designators (empty where the
// locale has none).
struct TimeFormatParts {
    std::string separator, am, pm;
};
TimeFormatParts timeFormatParts();

// Reads a time ("22:15" or "22:15:00") and a short-format date back; throw
// std::runtime_error with a German conversion message when the text is no time/date.
_SYSTEMTIME parseTime(const std::string& text);
_SYSTEMTIME parseShortDate(const std::string& text);
// The same without the exception: false when the text is no date.
bool tryParseShortDate(const std::string& text, _SYSTEMTIME& date);

}  // namespace toolkit
