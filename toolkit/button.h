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
};

}  // namespace toolkit
