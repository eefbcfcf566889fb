/*
 * Converts between civil dates and day counts from 1970-01-01 using March-based 400-year eras.
 * Wall-clock seconds, minutes and weekday digits are built on top of those counts.
 */
#include "tasks/time/local_time.h"

namespace tasks {

long long daysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: year becomes 1969, era 4, year-of-era 369, March-based day-of-year 306,
    // day-of-era 135080. Then 4*146097 + 135080 = 719468, and subtracting 719468 gives day 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months come out March-based, so January and February belong to the next civil year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

long long localSecond(const LocalTime& when) {
    return daysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600LL +
           when.minute * 60LL + when.second;
}

long long localMinute(const LocalTime& when) {
    return daysFromCivil(when.year, when.month, when.day) * 1440 + when.hour * 60LL + when.minute;
}

long long floorDiv(long long value, long long divisor) {
    return (value >= 0 ? value : value - divisor + 1) / divisor;
}

LocalTime localTimeOfMinute(long long minute) {
    const long long days = floorDiv(minute, 1440);
    // Minute -1 gives day -1 and minute of day 1439, which is 23:59.
    const int minuteOfDay = static_cast<int>(minute - days * 1440);
    LocalTime when{};
    civilFromDays(days, when.year, when.month, when.day);
    when.hour = minuteOfDay / 60;
    when.minute = minuteOfDay % 60;
    return when;
}

char weekdayDigitOfDay(long long days) {
    // 1970-01-01 was a Thursday, digit 5.
    const long long sinceSunday = ((days + 4) % 7 + 7) % 7;
    return static_cast<char>('1' + sinceSunday);
}

}  // namespace tasks
