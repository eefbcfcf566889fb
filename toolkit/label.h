#pragma once
// A line of static text.
#include "control.h"

namespace toolkit {

class Label : public Control {
public:
    void create(Form& parent, const ControlArgs& args);
    // Widens or heightens the label to its text in its font, as a label that sizes itself.
    void fitToText();
};

}  // namespace toolkit
