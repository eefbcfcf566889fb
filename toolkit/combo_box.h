#pragma once
// A drop-down list to choose one of a few fixed texts.
#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace toolkit {

class ComboBox : public Control {
public:
    // `bounds.height` is the closed box's; the open list shows up to all its items.
    void create(Form& parent, const ControlArgs& args, const std::vector<std::string>& items);
    // -1 when nothing is chosen.
    int itemIndex() const;
    // Choosing from code does not run onChange: the code that chose knows.
    void setItemIndex(int index);

    std::function<void()> onChange;  // the user chose another item
    void onCommand(int notificationCode) override;
};

}  // namespace toolkit
