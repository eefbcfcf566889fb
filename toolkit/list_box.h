#pragma once
// A list of text lines with one selection.
#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace toolkit {

class ListBox : public Control {
public:
    void create(Form& parent, const ControlArgs& args);
    void setItems(const std::vector<std::string>& items);
    int count() const;
    std::string item(int index) const;
    // -1 when no line is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    // The line under a point in client pixels, or -1 when the point hits no line.
    int itemAt(POINT clientPoint) const;

    std::function<void()> onClick;  // the user changed the selection
    // Enter on the list.
    std::function<void()> onEnter;
    // A key pressed in the list (a virtual-key code); true when it was used.
    std::function<bool(UINT virtualKey)> onKey;
    // A context menu for line `index` at a screen point: a right click selects the line
    // under the mouse first (reported through onClick); the context-menu key and Shift+F10
    // take the selected line and open under it. Not called where no line is hit or selected.
    std::function<void(int index, POINT screenPoint)> onLineMenu;

    void onCommand(int notificationCode) override;
    bool onEnterKey() override;
    LRESULT onListKey(UINT virtualKey) override;
    void onContextMenu(POINT screenPoint, bool byKeyboard) override;
};

}  // namespace toolkit
