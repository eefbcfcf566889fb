#pragma once
// A line of static text.
#include "control.h"

namespace toolkit {

class Label : public Control {
public:
    // The label grows to its text where the given size is too small for it: the sizes
    // are for Tahoma as Windows has it, and a wider stand-in or a larger DPI would cut it.
    void create(Form& parent, const ControlArgs& args);
    // The same after a change of font.
    void fitToText();
};

}  // namespace toolkit
