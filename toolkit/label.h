#pragma once
// A line of static text.
#include "control.h"

namespace toolkit {

class Label : public Control {
public:
    void create(Form& parent, const ControlArgs& args);
};

}  // namespace toolkit
