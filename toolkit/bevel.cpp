/*
 * Creates an etched static line, vertical or horizontal as requested.
 */
#include "bevel.h"

namespace toolkit {

void Bevel::create(Form& parent, const BevelArgs& args) {
    createWindow(parent, L"STATIC", args.vertical ? SS_ETCHEDVERT : SS_ETCHEDHORZ, 0, args);
}

}  // namespace toolkit
