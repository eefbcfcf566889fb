#pragma once
// A top-level window that carries controls: its class, client size, border,
// Tahoma 8 pt, button-face background, centring, and the reflection of
// control notifications back to the controls' own wrappers.
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "application.h"
#include "screen_font.h"

namespace toolkit {

class Control;
class Form;
class Timer;

enum class FormBorder { Single, ToolWindow };
enum class FormPosition { DesktopCenter, Default };

struct FormArgs {
    const wchar_t* className = L"";
    std::string caption;
    int clientWidth = 0;   // 96-DPI pixels
    int clientHeight = 0;
    FormBorder border = FormBorder::Single;
    FormPosition position = FormPosition::DesktopCenter;
    bool minimizeBox = true;
    int iconResource = 1;
    // A form with an owner stays above it and has no taskbar button of its own.
    const Form* owner = nullptr;
    // Closing only hides the form, which lives on to be shown again.
    bool closeHides = false;
};

// A small window over `owner` (an Info window, a dialog): a tool-window border, no
// minimise box, placed by the code that shows it, hidden when closed to be shown again.
FormArgs ownedToolWindow(const Form& owner, const wchar_t* className, std::string caption, int clientWidth,
                         int clientHeight);

class Form {
public:
    explicit Form(Application& application) : application_(application) {}
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    void create(const FormArgs& args);

    HWND hwnd() const { return hwnd_; }
    Application& application() const { return application_; }
    HFONT font() const { return font_; }
    // A new font at this form's DPI; the caller deletes it.
    HFONT createFont(const FontArgs& args) const;
    // A length given in 96-DPI pixels, in the desktop's pixels.
    int scale(int pixels) const { return scaleTo(pixels, dpi_); }

    void show();
    void hide();
    // Widens the client area where a control reaches past its right edge less `margin`
    // (96-DPI pixels), as texts wider than the layout expected make them.
    void growToControls(int margin);
    // Places the form in the middle of `other`, inside the work area.
    void centerOver(const Form& other);
    void close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }
    bool visible() const { return IsWindowVisible(hwnd_) != FALSE; }
    void setEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }

    // Each time the form becomes the active window.
    std::function<void()> onActivate;
    // Asked when the form is to close (its close button, close()); false keeps it open.
    std::function<bool()> onCloseQuery;
    // Before the form is destroyed by closing it.
    std::function<void()> onClose;
    // When the form has been minimised, and when code has hidden it (ShowWindow).
    std::function<void()> onMinimize;
    std::function<void()> onHide;
    // Esc while the form or one of its controls has the focus.
    std::function<void()> onEscape;

    // Shows the form modally over its owner: the owner is disabled while it is open, the
    // form runs its own message loop until endModal, and the control that had the focus
    // has it again afterwards. The form's close button and Esc end it as cancelled.
    // `firstFocus` (a control of this form) takes the focus when it shows.
    // True when it ended with endModal(true).
    bool showModal(Control* firstFocus = nullptr);
    void endModal(bool accepted);
    bool modal() const { return modal_; }
    // Enter presses this button wherever the focus is, unless the control there takes Enter itself.
    void setDefaultButton(Control& button);

    // Tab goes through the controls in reading order: controls whose tops lie within
    // 8 pixels (at 96 DPI) of the first of a row form that row; rows from top to
    // bottom, left to right within a row. Call it once the controls are placed.
    void orderTabsByRows();

    // Lets a component look at every message the form receives, after the form handled it.
    void watchMessages(std::function<void(UINT, WPARAM, LPARAM)> watcher) {
        watchers_.push_back(std::move(watcher));
    }

    // Timers deliver their ticks through the form's window.
    UINT_PTR addTimer(Timer* timer);
    void removeTimer(UINT_PTR id) { timers_.erase(id); }

protected:
    // A derived form's own messages; return true when handled.
    virtual bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        (void)message, (void)wParam, (void)lParam, (void)result;
        return false;
    }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT route(UINT message, WPARAM wParam, LPARAM lParam);
    // The control wrapper of a child window of this form, or null.
    Control* childControl(HWND child) const;
    // The form's dialog navigation turns Enter into IDOK and Esc into IDCANCEL.
    bool dialogKey(int command);
    // The control with the focus as the form is left, and given it back on return.
    void rememberFocus();
    bool restoreFocus();

    Application& application_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;
    bool closeHides_ = false;
    HWND lastFocus_ = nullptr;
    bool modal_ = false;
    bool accepted_ = false;
    Control* defaultButton_ = nullptr;
    UINT_PTR nextTimerId_ = 1;
    std::map<UINT_PTR, Timer*> timers_;
    std::vector<std::function<void(UINT, WPARAM, LPARAM)>> watchers_;
};

}  // namespace toolkit
