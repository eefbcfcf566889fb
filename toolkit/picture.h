#pragma once
// A bitmap from the program's resources, stretched to the control's size.
#include "control.h"

namespace toolkit {

struct PictureArgs : ControlArgs {
    int bitmapResource = 0;
};

class Picture : public Control {
public:
    ~Picture() override;
    void create(Form& parent, const PictureArgs& args);
    // Puts this picture above the controls it overlaps.
    void bringToFront();

private:
    HBITMAP bitmap_ = nullptr;
};

}  // namespace toolkit
