#include "label.h"

namespace toolkit {

void Label::create(Form& parent, const ControlArgs& args) {
    // SS_NOPREFIX: an ampersand in a label is text, not a mnemonic.
    createWindow(parent, L"STATIC", SS_LEFT | SS_NOPREFIX, 0, args);
    fitToText();
}

void Label::createCutting(Form& parent, const ControlArgs& args) {
    createWindow(parent, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, args);
}

void Label::fitToText() { growToText(0); }

}  // namespace toolkit
