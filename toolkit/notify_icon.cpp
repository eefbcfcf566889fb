#include "notify_icon.h"

#include "form.h"
#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {

std::wstring fitTip(const std::string& tip, std::size_t capacity) {
    std::wstring text = widen(tip);
    if (capacity < 2) return {};
    if (text.size() < capacity) return text;
    std::size_t keep = capacity - 2;  // room for "…" and the closing zero
    // A surrogate pair stays whole or goes whole.
    if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
    text.resize(keep);
    return text + L"\u2026";
}

NotifyIcon::~NotifyIcon() {
    if (present_) remove();
    if (icon_) DestroyIcon(icon_);
}

void NotifyIcon::create(Form& owner, const NotifyIconArgs& args) {
    owner_ = owner.hwnd();
    args_ = args;
    // The small icon size of this desktop, so that the shell need not scale it.
    icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                          MAKEINTRESOURCEW(args.iconResource), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON),
                                          GetSystemMetrics(SM_CYSMICON), 0));
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    // Run elevated, the window would not hear Explorer (which runs with less) restart or
    // the icon's clicks: both are let through the filter for this window.
    for (const UINT message : {taskbarCreated_, args.callbackMessage})
        if (message != 0 && !ChangeWindowMessageFilterEx(owner_, message, MSGFLT_ALLOW, nullptr))
            throwLastError("Nachricht der Taskleiste nicht zugelassen");
    owner.watchMessages([this](UINT message, WPARAM, LPARAM lParam) { onOwnerMessage(message, lParam); });
}

NOTIFYICONDATAW NotifyIcon::record(UINT flags) const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner_;
    data.uID = args_.id;
    data.uFlags = flags;
    data.uCallbackMessage = args_.callbackMessage;
    data.hIcon = icon_;
    const std::wstring tip = fitTip(args_.tip, ARRAYSIZE(data.szTip));
    lstrcpynW(data.szTip, tip.c_str(), ARRAYSIZE(data.szTip));
    return data;
}

bool NotifyIcon::add() {
    NOTIFYICONDATAW data = record(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    // Already there (added twice, or kept by the shell): bring it up to date instead.
    present_ = Shell_NotifyIconW(NIM_ADD, &data) || Shell_NotifyIconW(NIM_MODIFY, &data);
    return present_;
}

void NotifyIcon::setTip(const std::string& tip) {
    if (tip == args_.tip) return;
    args_.tip = tip;
    if (!present_) return;
    NOTIFYICONDATAW data = record(NIF_TIP);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void NotifyIcon::showBalloon(const std::string& title, const std::string& text) {
    NOTIFYICONDATAW data = record(NIF_INFO);
    lstrcpynW(data.szInfoTitle, widen(title).c_str(), ARRAYSIZE(data.szInfoTitle));
    lstrcpynW(data.szInfo, widen(text).c_str(), ARRAYSIZE(data.szInfo));
    data.dwInfoFlags = NIIF_WARNING;
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void NotifyIcon::remove() {
    NOTIFYICONDATAW data = record(0);
    Shell_NotifyIconW(NIM_DELETE, &data);
    present_ = false;
}

void NotifyIcon::onOwnerMessage(UINT message, LPARAM lParam) {
    if (message == args_.callbackMessage) {
        if (onMouse) onMouse(LOWORD(lParam));
    } else if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        const bool wasPresent = present_;
        if (wasPresent) add();
        if (onAreaCreated) onAreaCreated(wasPresent && !present_);
    }
}

}  // namespace toolkit
