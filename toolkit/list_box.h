#pragma once
// A list of text lines with one selection.
#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace toolkit {

class ListBox : public Control {
public:
    void create(Form& parent, const ControlArgs& args);
    void setItems(const std::vector<std::string>& items);
    int count() const;
    std::string item(int index) const;
    // -1 when no line is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    // The line under a point in client pixels, or -1 when the point hits no line.
    int itemAt(POINT clientPoint) const;

    std::function<void()> onClick;  // the user changed the selection
    void onCommand(int notificationCode) override;
};

}  // namespace toolkit
