#pragma once
// A one-line edit field, optionally read-only, with its own text colour.
#include <functional>

#include "control.h"

namespace toolkit {

struct EditArgs : ControlArgs {
    bool readOnly = false;
};

class Edit : public Control {
public:
    ~Edit() override;
    void create(Form& parent, const EditArgs& args);
    void setTextColor(COLORREF color);
    COLORREF textColor() const { return textColor_; }

    std::function<void()> onExit;       // the field lost the keyboard focus
    std::function<void()> onMouseDown;  // a mouse button went down in the field

    void onCommand(int notificationCode) override;
    HBRUSH onColor(HDC dc) override;

private:
    static LRESULT CALLBACK mouseWatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    COLORREF textColor_ = GetSysColor(COLOR_WINDOWTEXT);
};

}  // namespace toolkit
