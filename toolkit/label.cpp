#include "label.h"

namespace toolkit {

void Label::create(Form& parent, const ControlArgs& args) {
    // SS_NOPREFIX: an ampersand in a label is text, not a mnemonic.
    createWindow(parent, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, args);
    fitToText();
}

void Label::fitToText() { growToText(0); }

}  // namespace toolkit
