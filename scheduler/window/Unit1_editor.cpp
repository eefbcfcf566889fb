// The task editor, the list menu, the Info window and the notification area
// come with their own work. Until then their controls exist and their handlers
// deliberately do nothing, so no command claims a result it did not produce.
#include "Unit1.h"

void TForm1::DurchsuchenClick() {}         // browse for the program: OpenDialog1
void TForm1::zeigClick() {}                // show or hide programmparameter
void TForm1::programmparameterExit() {}    // put the placeholder back when empty
void TForm1::programmparameterMouseDown() {}  // clear the placeholder
void TForm1::RadioButton1Click() {}        // weekday mode
void TForm1::RadioButton2Click() {}        // date mode
void TForm1::AddClick() {}                 // add or apply: scheduler_.addOrApply
void TForm1::EditClick() {}                // load the selected task, or cancel
void TForm1::DelClick() {}                 // scheduler_.deleteSelected
void TForm1::AusgabeClick() {}             // scheduler_.select
void TForm1::BListClick() { PopList.popupAtCursor(hwnd()); }
void TForm1::Importieren1Click() {}        // OpenDialog2, scheduler_.importFrom
void TForm1::Exportieren1Click() {}        // SaveDialog1, scheduler_.exportTo
void TForm1::Leeren1Click() {}             // scheduler_.empty
void TForm1::nfoClick() {}                 // opens TForm2
void TForm1::Programmanzeigen1Click() {}   // remove the icon, show the window
