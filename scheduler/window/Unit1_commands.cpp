// Commands that act at once: the list's context menu ("Jetzt starten",
// "Bearbeiten", "Löschen") and "Protokoll anzeigen" in the icon's menu.
#include "Unit1.h"

#include "control_ids.h"
#include "system/files.h"

namespace ids = control_ids;

void TForm1::createCommandMenus() {
    PopAusgabe.addItem(ids::Jetztstarten1, "Jetzt starten", [this] { Jetztstarten1Click(); });
    PopAusgabe.addItem(ids::Bearbeiten1, "Bearbeiten", [this] { EditClick(); });
    PopAusgabe.addItem(ids::Loeschen1, "Löschen", [this] { DelClick(); });
    Ausgabe.onLineMenu = [this](int, POINT screenPoint) { AusgabeLineMenu(screenPoint); };
}

// The line is selected by now (a right click selects the line under the mouse).
void TForm1::AusgabeLineMenu(POINT screenPoint) { PopAusgabe.popup(hwnd(), screenPoint); }

// The same road as a start at the task's minute: a worker, the history, a notice when it
// fails; marked as started by hand. The schedule of the task stays as it was.
// With "NichtDoppelt" on, a task that still runs is started again only when the user says so.
void TForm1::Jetztstarten1Click() {
    if (askStartWhileRunning()) scheduler_.startSelectedNow();
}

void TForm1::Protokollanzeigen1Click() {
    if (!toolkit::fileExists(historyPath_)) {
        toolkit::showMessage(hwnd(),
                             "Es gibt noch kein Protokoll: Protokoll.txt entsteht beim ersten Start einer Aufgabe.",
                             application().title());
        return;
    }
    openHistory();
}
