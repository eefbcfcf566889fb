#pragma once
// A push button.
#include <functional>

#include "control.h"

namespace toolkit {

class Button : public Control {
public:
    void create(Form& parent, const ControlArgs& args);
    std::function<void()> onClick;
    void onCommand(int notificationCode) override;
    // Enter presses the button that has the focus, as in a dialog.
    bool onEnterKey() override;
};

}  // namespace toolkit
