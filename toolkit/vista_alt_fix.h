#pragma once
// With visual themes, pressing Alt makes the keyboard cues change state
// (WM_UPDATEUISTATE) and some controls vanish until they are repainted. This
// component repaints every windowed control of a watched form at the next idle
// moment after that form received the message.
#include <windows.h>

#include <vector>

#include "form.h"

namespace toolkit {

class TVistaAltFix {
public:
    // Watches `owner`; more forms can be added with watch().
    explicit TVistaAltFix(Form& owner);
    TVistaAltFix(const TVistaAltFix&) = delete;
    TVistaAltFix& operator=(const TVistaAltFix&) = delete;

    void watch(Form& form);

private:
    struct Watched {
        Form* form;
        bool repaintDue;
    };
    void repaintDueForms();

    std::vector<Watched> forms_;
};

}  // namespace toolkit
