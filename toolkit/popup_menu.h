#pragma once
// A pop-up menu of text items, each with its own click handler.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class PopupMenu {
public:
    PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    ~PopupMenu();

    void addItem(int id, const std::string& caption, std::function<void()> onClick);
    void addSeparator();
    void setCaption(int id, const std::string& caption);
    std::string caption(int id) const;
    // Shows the menu at a screen point for `owner` (left button chooses) and runs
    // the chosen item's handler once the menu has closed.
    void popup(HWND owner, POINT screenPoint);
    // The same at the mouse cursor.
    void popupAtCursor(HWND owner);

private:
    struct Item {
        int id;
        std::function<void()> onClick;
    };
    HMENU menu_;
    std::vector<Item> items_;
};

}  // namespace toolkit
