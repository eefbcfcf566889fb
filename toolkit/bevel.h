#pragma once
// An etched line that separates groups of controls.
#include "control.h"

namespace toolkit {

struct BevelArgs : ControlArgs {
    bool vertical = true;  // drawn along the left edge; otherwise along the top edge
};

class Bevel : public Control {
public:
    void create(Form& parent, const BevelArgs& args);
};

}  // namespace toolkit
