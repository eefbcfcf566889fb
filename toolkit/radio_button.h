#pragma once
// A radio button; the radio buttons of one form make one group.
#include <functional>

#include "control.h"

namespace toolkit {

class RadioButton : public Control {
public:
    void create(Form& parent, const ControlArgs& args);
    bool checked() const { return checked_; }
    // Selecting from code clears the others and runs onClick, as a click by the user does.
    void setChecked(bool checked);
    // Runs when this button becomes selected.
    std::function<void()> onClick;
    void onCommand(int notificationCode) override;

private:
    void becomeSelected();
    bool checked_ = false;
};

}  // namespace toolkit
