#pragma once
// A one-line edit field, optionally read-only, its text normal or dimmed (a placeholder).
#include <functional>

#include "control.h"

namespace toolkit {

struct EditArgs : ControlArgs {
    bool readOnly = false;
    bool digitsOnly = false;  // a number field: other characters are refused as typed
};

class Edit : public Control {
public:
    ~Edit() override;
    void create(Form& parent, const EditArgs& args);
    // Dimmed: a grey that reads in the colour scheme of the moment; the colours are
    // read each time the field is painted, so a change of scheme shows at once.
    void setDimmed(bool dimmed);
    bool dimmed() const { return dimmed_; }

    std::function<void()> onExit;       // the field lost the keyboard focus
    std::function<void()> onMouseDown;  // a mouse button went down in the field
    std::function<void()> onChange;     // the text changed, typed or set

    void onCommand(int notificationCode) override;
    HBRUSH onColor(HDC dc) override;

private:
    static LRESULT CALLBACK mouseWatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    bool dimmed_ = false;
};

}  // namespace toolkit
