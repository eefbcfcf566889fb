#pragma once
// What every control shares: its window, placement, text, visibility, and the
// notifications its form reflects back to it.
#include <windows.h>

#include <string>

namespace toolkit {

class Form;
struct FontArgs;

// Place and size in client pixels at 96 DPI; the form scales them.
struct Bounds {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ControlArgs {
    int id = 0;
    Bounds bounds;
    std::string text;
    bool visible = true;
};

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    // The window may outlive this wrapper (it dies with its form): unhook it.
    virtual ~Control();

    HWND hwnd() const { return hwnd_; }
    int id() const { return GetDlgCtrlID(hwnd_); }

    void setText(const std::string& text);
    std::string text() const;
    void setVisible(bool visible);
    bool visible() const { return IsWindowVisible(hwnd_) != FALSE; }
    void setEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }
    bool enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
    void setLeft(int x);  // 96-DPI pixels
    void setFocus() { SetFocus(hwnd_); }
    // A font of the control's own instead of its form's.
    void setFont(const FontArgs& font);
    // What a screen reader announces for a control whose window text is no name
    // (an edit's text is its content; a box may be drawn without text).
    void setAccessibleName(const std::string& name);

    // Reflected by the form: WM_COMMAND's notification code, WM_NOTIFY, and WM_CTLCOLOR*.
    virtual void onCommand(int notificationCode) { (void)notificationCode; }
    virtual LRESULT onNotify(const NMHDR* header) {
        (void)header;
        return 0;
    }
    // A brush to paint the control's background with, or null for the default.
    virtual HBRUSH onColor(HDC dc) {
        (void)dc;
        return nullptr;
    }
    // The mouse cursor over the control, or null for the default.
    virtual HCURSOR cursor() const { return nullptr; }
    // WM_CONTEXTMENU from the control: a right click at `screenPoint`, or the
    // context-menu key or Shift+F10 (`byKeyboard`, no point).
    virtual void onContextMenu(POINT screenPoint, bool byKeyboard) {
        (void)screenPoint, (void)byKeyboard;
    }
    // Enter while the control has the focus; true when the control used it.
    virtual bool onEnterKey() { return false; }

protected:
    void createWindow(Form& parent, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                      const ControlArgs& args);
    Form* parent() const { return parent_; }
    // Widens or heightens the control where its text in its font needs more room,
    // with `extraWidth` for what it draws beside the text; it never shrinks.
    void growToText(int extraWidth);
    // What a check box or radio button draws beside its text: the box and the gap, at 96 DPI.
    static constexpr int checkMarkRoom = 16;

    // From now on the control's own messages pass onOwnMessage before its class sees them.
    void watchOwnMessages();
    // Return true when handled, with `result`; the default answers WM_GETOBJECT with the accessible name.
    virtual bool onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Inside onOwnMessage: what the control's class does with the message.
    LRESULT classProcedure(UINT message, WPARAM wParam, LPARAM lParam);
    // Inside onOwnMessage, for a control that draws no focus of its own where it can be seen:
    // paints the class's picture and a focus rectangle around the whole control while it has
    // the focus and the window shows focus cues. True when the message was one of those.
    bool paintFocusAroundControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    static LRESULT CALLBACK ownMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR self);

    HWND hwnd_ = nullptr;
    Form* parent_ = nullptr;
    HFONT ownFont_ = nullptr;
    std::wstring accessibleName_;
    bool watched_ = false;
};

}  // namespace toolkit
