// A form shown modally over its owner: the owner is disabled while it is open, Enter
// presses the default button from a field, Esc and the close button cancel, and the
// owner's control that had the focus has it again afterwards. Real key strokes.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "application.h"
#include "button.h"
#include "edit.h"
#include "form.h"
#include "user_input.h"

namespace {

class ModalFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.create({L"ModalOwner", "Besitzer", 300, 120});
        ownerField.create(owner, {{1001, {10, 10, 120, 21}}});
        ownerButton.create(owner, {1002, {10, 40, 75, 25}, "Knopf"});
        owner.show();
        ownerButton.setFocus();
        toolkit::FormArgs args{L"ModalDialog", "Dialog", 240, 100};
        args.owner = &owner;
        args.closeHides = true;
        args.minimizeBox = false;
        dialog.create(args);
        field.create(dialog, {{2001, {10, 10, 120, 21}}});
        ok.create(dialog, {2002, {10, 60, 75, 25}, "OK"});
        cancel.create(dialog, {2003, {95, 60, 75, 25}, "Abbrechen"});
        ok.onClick = [this] {
            ++okClicks;
            dialog.endModal(true);
        };
        cancel.onClick = [this] { dialog.endModal(false); };
        dialog.setDefaultButton(ok);
        // The steps run one by one, each when the dialog's loop has run empty.
        application.addIdleHandler([this] {
            if (next < steps.size()) steps[next++]();
        });
    }

    // Shows the dialog with the focus in its field and runs `actions` inside its loop.
    bool runModal(std::vector<std::function<void()>> actions) {
        steps = std::move(actions);
        next = 0;
        return dialog.showModal(&field);
    }
    // The state seen from inside the loop, once the dialog is up.
    void lookInside() {
        ownerDisabled = !IsWindowEnabled(owner.hwnd());
        dialogShown = dialog.visible();
    }

    toolkit::Application application{"Modal"};
    toolkit::Form owner{application}, dialog{application};
    toolkit::Edit ownerField, field;
    toolkit::Button ownerButton, ok, cancel;
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    int okClicks = 0;
    bool ownerDisabled = false, dialogShown = false;
};

TEST_F(ModalFormTest, EnterInAFieldPressesTheDefaultButtonAndTheOwnerComesBack) {
    const bool accepted = runModal({[this] {
        lookInside();
        e2e::bringToFront(dialog.hwnd());
        field.setFocus();
        e2e::pressKey(VK_RETURN);
    }});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(okClicks, 1);
    EXPECT_TRUE(ownerDisabled) << "the owner took input while the dialog was open";
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_EQ(GetFocus(), ownerButton.hwnd()) << "the focus did not come back to the owner's control";
}

TEST_F(ModalFormTest, EscAndTheCloseButtonCancel) {
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Esc",
         [this] {
             e2e::bringToFront(dialog.hwnd());
             field.setFocus();
             e2e::pressKey(VK_ESCAPE);
         }},
        {"the close button", [this] { dialog.close(); }},
        {"Enter on Abbrechen",
         [this] {
             e2e::bringToFront(dialog.hwnd());
             cancel.setFocus();
             e2e::pressKey(VK_RETURN);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        okClicks = 0;
        EXPECT_FALSE(runModal({[&] {
            lookInside();
            c.act();
        }}));
        EXPECT_EQ(okClicks, 0);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
        EXPECT_FALSE(dialog.visible());
        EXPECT_TRUE(IsWindow(dialog.hwnd())) << "a modal form lives on to be shown again";
    }
}

}  // namespace
