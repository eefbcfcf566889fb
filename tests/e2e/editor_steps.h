#pragma once
// The task editor and the list menu worked as a user works them: the file
// dialogs answered by their own controls, the pickers set and then touched with
// the keyboard, lines and the "Liste" button clicked with the mouse.
#include <windows.h>

#include <string>

#include "scheduler_app.h"

namespace e2e {

inline const std::wstring browseTitle = L"W\u00e4hle eine Datei aus";
inline const std::wstring importTitle = L"W\u00e4hle den Speicherort der Liste";
inline const std::wstring placeholder = L"hier Parameter eingeben";
inline const std::wstring incompleteMessage = L"Bitte \u00fcberpr\u00fcfe, ob alle Daten eingegeben wurden!";

// Items of the list menu PopList, in menu order.
enum class ListCommand { Importieren, Exportieren, Leeren };

// "Durchsuchen", the file name typed into OpenDialog1 and OK; true when programmpfad shows it.
bool browseFor(SchedulerApp& app, const std::wstring& path);
// Today with this time of day (seconds 0).
SYSTEMTIME todayAt(WORD hour, WORD minute);
SYSTEMTIME dateOnly(WORD day, WORD month, WORD year);
// Sets PickTime or PickDate; true when the picker holds the value afterwards.
bool setPicker(SchedulerApp& app, int pickerId, const SYSTEMTIME& value);
// "Liste" clicked, the item chosen with the arrow keys and Enter; returns once the menu has
// closed (a dialog the command opens may still be coming). False when no menu showed.
bool chooseListCommand(SchedulerApp& app, ListCommand command);
// A click on a line of Ausgabe; true when the line is then selected.
bool clickTaskLine(SchedulerApp& app, int index);
// The next message box of the program with this caption: its text, after answering it
// with `button`. Empty when no box came.
std::wstring answerNextBox(SchedulerApp& app, const std::wstring& caption, int button);

}  // namespace e2e
