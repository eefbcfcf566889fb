#pragma once
// The scheduler's date and time pickers, set and read through the picker's own
// messages. Their SYSTEMTIME lives in the scheduler's memory: a pointer of these
// messages is not carried between processes.
#include <windows.h>

#include <optional>

namespace e2e {

bool setPickerValue(HANDLE process, HWND picker, const SYSTEMTIME& value);
std::optional<SYSTEMTIME> pickerValue(HANDLE process, HWND picker);
// Clicks the picker's first field and steps it up and down again with the arrow keys,
// as a user would: the picker then reports the change to its window itself.
void nudgePicker(HWND picker);

}  // namespace e2e
