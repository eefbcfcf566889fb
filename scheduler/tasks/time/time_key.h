#pragma once
// The time key a task is compared by: "HH:MM", hours 00 to 23, whatever the
// user's time format. A 12-hour format cannot tell 10:00 AM from 10:00 PM by
// its first five characters; the numbers can.
#include <string>
#include <string_view>

#include "tasks/ports.h"

namespace tasks {

// "09:05" for hour 9, minute 5.
std::string timeKey(int hour, int minute);

// The key of a stored time, read with the user's long time format (either
// designator before or after the numbers, seconds optional). A text that format
// cannot read keeps its first five characters as the key, as lists always had it:
// the German "22:15:00" gives "22:15" either way.
std::string timeKeyOf(std::string_view storedTime, const TimeFormat& format);

// Hours and minutes of a key in the "HH:MM" shape; false for any other key.
bool readTimeKey(std::string_view key, int& hour, int& minute);

}  // namespace tasks
