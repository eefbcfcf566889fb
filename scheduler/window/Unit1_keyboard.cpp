// The main window without a mouse and with a screen reader: Tab in reading
// order, Enter and Delete on a list line, and a name for every control whose
// own text names nothing.
#include <array>

#include "Unit1.h"

void TForm1::connectKeyboard() {
    orderTabsByRows();

    // The weekday boxes are drawn without text; the short labels under them name nothing for a screen reader.
    const std::array<const char*, 7> days{"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                          "Freitag", "Samstag", "Sonntag"};
    const auto boxes = dayBoxes();
    for (std::size_t day = 0; day < boxes.size(); ++day) boxes[day]->setAccessibleName(days[day]);
    PickTime.setAccessibleName("Uhrzeit");
    PickDate.setAccessibleName("Datum");
    // An edit field's text is its content.
    programmpfad.setAccessibleName("Programmpfad");
    programmparameter.setAccessibleName("Programmparameter");
    Ausgabe.setAccessibleName("Aufgaben");

    Ausgabe.onEnter = [this] { AusgabeEnter(); };
    Ausgabe.onKey = [this](UINT virtualKey) { return AusgabeKey(virtualKey); };
}

// Keys act on a line the user can see highlighted, as a click would have chosen it.
void TForm1::AusgabeEnter() {
    if (Ausgabe.itemIndex() >= 0) EditClick();
}

bool TForm1::AusgabeKey(UINT virtualKey) {
    if (virtualKey != VK_DELETE || Ausgabe.itemIndex() < 0) return false;
    DelClick();
    return true;
}
