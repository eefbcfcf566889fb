/*
 * Wraps the common-controls date and time picker. create chooses a time with up-down arrows or a
 * short date. value and setValue move a SYSTEMTIME through the control's messages and throw when
 * it holds none or refuses one. The form reflects WM_NOTIFY to onNotify, which calls onChange.
 */
#include "date_time_picker.h"

#include <commctrl.h>

#include <stdexcept>

#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {

void DateTimePicker::create(Form& parent, const DateTimePickerArgs& args) {
    const DWORD style = args.timeOnly ? DTS_TIMEFORMAT | DTS_UPDOWN : DTS_SHORTDATEFORMAT;
    createWindow(parent, DATETIMEPICK_CLASSW, style | WS_TABSTOP, 0, args);
}

void DateTimePicker::setFormat(const std::string& format) {
    const std::wstring text = widen(format);
    SendMessageW(hwnd(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

SYSTEMTIME DateTimePicker::value() const {
    SYSTEMTIME time{};
    // Any answer but GDT_VALID throws instead of returning the zeroed time.
    if (SendMessageW(hwnd(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID) {
        throw std::runtime_error("Der Zeitwähler enthält kein gültiges Datum");
    }
    return time;
}

void DateTimePicker::setValue(const SYSTEMTIME& value) {
    // The message takes a non-const pointer, so the value is copied first; zero back means the
    // control refused it.
    SYSTEMTIME copy = value;
    if (!SendMessageW(hwnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&copy))) {
        throw std::runtime_error("Datum oder Uhrzeit außerhalb des gültigen Bereichs");
    }
}

LRESULT DateTimePicker::onNotify(const NMHDR* header) {
    if (header->code == DTN_DATETIMECHANGE && onChange) onChange();
    return 0;
}

}  // namespace toolkit
