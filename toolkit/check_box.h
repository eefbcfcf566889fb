#pragma once
// A check box; optionally with its box to the right of its text.
#include <functional>

#include "control.h"

namespace toolkit {

struct CheckBoxArgs : ControlArgs {
    bool boxRight = false;
};

class CheckBox : public Control {
public:
    void create(Form& parent, const CheckBoxArgs& args);
    bool checked() const;
    // A change from code runs onClick, just as a click by the user does.
    void setChecked(bool checked);
    std::function<void()> onClick;
    void onCommand(int notificationCode) override;

protected:
    bool onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool withoutText_ = false;
};

}  // namespace toolkit
