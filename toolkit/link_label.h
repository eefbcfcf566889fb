#pragma once
// A label that opens something when clicked: link colour, underlined, hand cursor.
// It takes the focus with Tab, shows it, and opens with Space or Enter as with a click.
#include <windows.h>

#include <functional>

#include "contrast.h"
#include "label.h"

namespace toolkit {

// The colour a link is drawn in on `background`: the system's hot-light colour where it
// reads (a contrast of at least 4.5:1), else a standard link blue, else the text colour.
COLORREF readableLinkColor(COLORREF hotLight, COLORREF background, COLORREF text);

class LinkLabel : public Label {
public:
    void create(Form& parent, const ControlArgs& args);
    std::function<void()> onClick;

    void onCommand(int notificationCode) override;
    HBRUSH onColor(HDC dc) override;
    HCURSOR cursor() const override { return LoadCursorW(nullptr, IDC_HAND); }
    bool onEnterKey() override;

protected:
    bool onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void click();
};

}  // namespace toolkit
