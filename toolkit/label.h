#pragma once
// A line of static text.
#include "control.h"

namespace toolkit {

class Label : public Control {
public:
    // The label grows to its text where the given size is too small for it: the sizes
    // are for Tahoma as Windows has it, and a wider stand-in or a larger DPI would cut it.
    void create(Form& parent, const ControlArgs& args);
    // A line whose text changes while the program runs keeps its width and ends in "..."
    // where a text is longer; its window text stays whole for a screen reader.
    void createCutting(Form& parent, const ControlArgs& args);
    // The same after a change of font.
    void fitToText();
};

}  // namespace toolkit
