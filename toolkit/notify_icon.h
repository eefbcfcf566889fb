#pragma once
// An icon in the notification area, owned by a top-level form. The shell knows
// it by the form's window and an identifier; when the shell rebuilds the
// notification area (the registered "TaskbarCreated" message, for example after
// the desktop shell restarted) an icon that should be there is added again:
// otherwise a hidden program would be left with no way back to it.
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

namespace toolkit {

class Form;

struct NotifyIconArgs {
    UINT id = 1;
    UINT callbackMessage = WM_USER + 1;
    int iconResource = 1;
    std::string tip;
};

// The tip as the shell takes it: at most `capacity` UTF-16 units with the closing
// zero; a longer text is cut, never inside a character, and ends in "…".
std::wstring fitTip(const std::string& tip, std::size_t capacity);

class NotifyIcon {
public:
    NotifyIcon() = default;
    NotifyIcon(const NotifyIcon&) = delete;
    NotifyIcon& operator=(const NotifyIcon&) = delete;
    // An icon still shown is removed: none is left behind by the program.
    ~NotifyIcon();

    // The owner must be a top-level window: a message-only window never sees "TaskbarCreated".
    void create(Form& owner, const NotifyIconArgs& args);

    // Adding while the icon is there leaves one icon. True when the shell has
    // the icon now; false when no notification area took it (none yet at logon,
    // or one that refused).
    bool add();
    void remove();
    // Whether the icon is in the notification area (added and accepted, not removed since).
    bool present() const { return present_; }
    // The tip shown over the icon, now and whenever it is added; cut to what the tip holds.
    void setTip(const std::string& tip);
    // A balloon from the icon with a warning sign; the shell cuts long texts.
    // A click on it arrives through onMouse as NIN_BALLOONUSERCLICK.
    void showBalloon(const std::string& title, const std::string& text);

    // The mouse message (the low word of the callback's lParam) of each callback message.
    std::function<void(UINT mouseMessage)> onMouse;
    // A notification area was created (a desktop shell started or restarted), after
    // an icon that was present has been added to it again; `iconRefused` when the
    // new area would not take it.
    std::function<void(bool iconRefused)> onAreaCreated;

private:
    NOTIFYICONDATAW record(UINT flags) const;
    void onOwnerMessage(UINT message, LPARAM lParam);

    HWND owner_ = nullptr;
    NotifyIconArgs args_;
    HICON icon_ = nullptr;
    UINT taskbarCreated_ = 0;
    bool present_ = false;
};

}  // namespace toolkit
