// The notification-area icon and its menu: the program lives there while its
// window is hidden or minimised, without a taskbar button.
#include "Unit1.h"

#include "control_ids.h"
#include "resources/resource.h"

namespace ids = control_ids;

void TForm1::createTrayIcon() {
    TrayIcon.create(*this, {ids::TrayIconId, ids::TrayIconMessage, IDI_SCHEDULER, "Orvelta Scheduler"});
}

void TForm1::addTrayIcon() {
    if (iconWaiting_) return;  // the retries add it once the notification area takes it
    if (TrayIcon.add()) {
        // The main window carries the program's taskbar button: hidden, the button goes.
        if (visible()) hide();
        return;
    }
    // No notification area takes the icon (the desktop shell is slow at logon).
    // Hidden, the program would have no way back: it stays minimised with its
    // taskbar button, and the icon is tried again on a timer and when an area is created.
    iconWaiting_ = true;
    retries_.keepTrying([this] { return retryTrayIcon(); });
    if (!visible()) ShowWindow(hwnd(), SW_SHOWMINNOACTIVE);
}

bool TForm1::retryTrayIcon() {
    if (!iconWaiting_) return true;
    if (visible() && !IsIconic(hwnd())) {
        iconWaiting_ = false;  // restored with its taskbar button meanwhile: no icon wanted now
        return true;
    }
    if (TrayIcon.add()) {
        iconWaiting_ = false;
        hide();
        return true;
    }
    // Hidden meanwhile by someone else: never left without a way back.
    if (!visible()) ShowWindow(hwnd(), SW_SHOWMINNOACTIVE);
    return false;
}

// A new notification area: a waiting icon goes in now, and a program whose icon
// the restarted shell refused gets its taskbar button back until it takes it.
void TForm1::notificationAreaCreated(bool iconRefused) {
    if (iconWaiting_)
        retryTrayIcon();
    else if (iconRefused)
        addTrayIcon();
}

void TForm1::removeTrayIcon() {
    TrayIcon.remove();
    // The button comes back, and the window is restored rather than left minimised.
    ShowWindow(hwnd(), SW_SHOWNORMAL);
}

void TForm1::TrayIconCallback(unsigned mouseMessage) {
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:  // the same as "Anzeigen"
        Programmanzeigen1Click();
        break;
    case WM_RBUTTONDOWN:
        // The menu puts the window in front first, so that it closes on a click elsewhere.
        PopupMenu1.popupAtCursor(hwnd());
        break;
    case NIN_BALLOONUSERCLICK:  // the balloon about a failed start
        openHistory();
        break;
    default:
        break;
    }
}

void TForm1::ApplicationEvents1Minimize() { addTrayIcon(); }

void TForm1::FormHide() {
    // Hiding the window is part of adding the icon; only a hide from elsewhere adds it.
    if (!TrayIcon.present()) addTrayIcon();
}

void TForm1::FormClose() {
    stopLaunches("Planer beendet");
    // The program ends: the icon goes, the window is not shown again on the way out.
    if (TrayIcon.present()) TrayIcon.remove();
}

void TForm1::Programmanzeigen1Click() {
    removeTrayIcon();
    show();
}
