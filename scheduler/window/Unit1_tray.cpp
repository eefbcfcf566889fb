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
    TrayIcon.add();
    // The main window carries the program's taskbar button: hidden, the button goes.
    if (visible()) hide();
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
    // The program ends: the icon goes, the window is not shown again on the way out.
    if (TrayIcon.present()) TrayIcon.remove();
}

void TForm1::Programmanzeigen1Click() {
    removeTrayIcon();
    show();
}
