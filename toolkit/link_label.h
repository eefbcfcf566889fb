#pragma once
// A label that opens something when clicked: hot-light colour, underlined, hand cursor.
#include <functional>

#include "label.h"

namespace toolkit {

class LinkLabel : public Label {
public:
    void create(Form& parent, const ControlArgs& args);
    std::function<void()> onClick;

    void onCommand(int notificationCode) override;
    HBRUSH onColor(HDC dc) override;
    HCURSOR cursor() const override { return LoadCursorW(nullptr, IDC_HAND); }
};

}  // namespace toolkit
