/*
 * Notes, for each watched form, that a themed WM_UPDATEUISTATE arrived, and repaints that form's
 * child windows in the next idle handler. The message watchers refer to their entries by index, so
 * forms_ only grows.
 */
#include "vista_alt_fix.h"

#include <uxtheme.h>

namespace toolkit {
namespace {

BOOL CALLBACK repaintChild(HWND child, LPARAM) {
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return TRUE;
}

}  // namespace

TVistaAltFix::TVistaAltFix(Form& owner) {
    watch(owner);
    owner.application().addIdleHandler([this] { repaintDueForms(); });
}

void TVistaAltFix::watch(Form& form) {
    // An index, not a pointer: later push_back calls may move the entries.
    const std::size_t index = forms_.size();
    forms_.push_back({&form, false});
    form.watchMessages([this, index](UINT message, WPARAM, LPARAM) {
        if (message == WM_UPDATEUISTATE && IsThemeActive()) forms_[index].repaintDue = true;
    });
}

void TVistaAltFix::repaintDueForms() {
    for (Watched& watched : forms_) {
        if (!watched.repaintDue) continue;
        // Cleared before the repaint, so a message arriving meanwhile schedules one more.
        watched.repaintDue = false;
        if (watched.form->hwnd()) EnumChildWindows(watched.form->hwnd(), &repaintChild, 0);
    }
}

}  // namespace toolkit
