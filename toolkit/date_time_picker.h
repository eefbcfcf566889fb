#pragma once
// A date or time picker of the common controls.
#include <functional>
#include <string>

#include "control.h"

namespace toolkit {

struct DateTimePickerArgs : ControlArgs {
    bool timeOnly = false;  // a time with up-down arrows instead of a date with a calendar
};

class DateTimePicker : public Control {
public:
    void create(Form& parent, const DateTimePickerArgs& args);
    // A display format such as "HH:mm".
    void setFormat(const std::string& format);
    SYSTEMTIME value() const;
    void setValue(const SYSTEMTIME& value);

    std::function<void()> onChange;
    LRESULT onNotify(const NMHDR* header) override;
};

}  // namespace toolkit
