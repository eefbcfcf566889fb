#pragma once
// A list of text lines with one selection. It shows the lines without holding them
// in the control: a long list (hundreds of thousands of lines) is on screen at once,
// since the control asks only for the lines it draws. Under the hood a virtual
// report-style list view with one column and no header, which looks like a list box.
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

    LRESULT onNotify(const NMHDR* header) override;
    bool onEnterKey() override;
    void onContextMenu(POINT screenPoint, bool byKeyboard) override;

protected:
    bool onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // The one column fills the client area, so that a line reads like a list box line.
    void fitColumn();
    void reportSelection();
    // LVM_GETNEXTITEM: the first line after `from` (-1: from the top) with the state `flags`.
    int nextLine(int from, UINT flags) const;
    int findLine(const wchar_t* prefix, int start) const;

    std::vector<std::string> items_;
    int reported_ = -1;      // the selection onClick last told of (or the program set)
    bool settingSelection_ = false;
};

}  // namespace toolkit
