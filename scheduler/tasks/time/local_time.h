#pragma once
// Civil-calendar arithmetic on local readings: minutes are counted on the wall
// clock, so two readings can be compared whatever the clock shows.
#include "tasks/ports.h"

namespace tasks {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long daysFromCivil(int year, int month, int day);
// The civil date of a day count from 1970-01-01.
void civilFromDays(long long days, int& year, int& month, int& day);

// Wall-clock seconds / minutes since 1970-01-01 00:00 of a local reading.
long long localSecond(const LocalTime& when);
long long localMinute(const LocalTime& when);
// The local time at the start of a wall-clock minute.
LocalTime localTimeOfMinute(long long minute);

// `value` divided by a positive `divisor`, rounded towards minus infinity:
// a second before 1970 still belongs to the day before.
long long floorDiv(long long value, long long divisor);

// Weekday digit of a day count: '1' = Sunday .. '7' = Saturday.
char weekdayDigitOfDay(long long days);

}  // namespace tasks
