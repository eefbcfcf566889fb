// The controls of the main window at their places (client pixels at 96 DPI).
#include <array>

#include "Unit1.h"
#include "control_ids.h"
#include "resources/resource.h"

namespace ids = control_ids;
using toolkit::Bounds;
using toolkit::CheckBoxArgs;
using toolkit::ControlArgs;

namespace {

// The weekday boxes and their labels, Monday first.
struct Weekday {
    // Client x positions at 96 DPI: the boxes step by 21 pixels from 90 to 216, and each label
    // sits one pixel right of its box except Di's, at two.
    int boxId, labelId, boxX, labelX;
    // The label's text; the boxes themselves carry none.
    const char* name;
};
// Index d must stay Monday-first: createControls pairs kWeekdays[d] with boxes[d] and labels[d],
// so reordering any one of the three lists binds a box to another day's id or label.
constexpr std::array<Weekday, 7> kWeekdays{{
    {ids::mo, ids::LMo, 90, 91, "Mo"},
    {ids::di, ids::LDi, 111, 113, "Di"},
    {ids::mi, ids::LMi, 132, 133, "Mi"},
    {ids::don, ids::LDo, 153, 154, "Do"},
    {ids::fr, ids::LFr, 174, 175, "Fr"},
    {ids::sa, ids::LSa, 195, 196, "Sa"},
    {ids::so, ids::LSo, 216, 217, "So"},
}};

}  // namespace

// The y of every control below the parameter row adds kParameterRowRoom, and below the status line
// also kStatusLineRoom, so the literal numbers are the places without those rows; the menus and
// the tray icon are built last.
void TForm1::createControls() {
    Image2.create(*this, {{ids::Image2, {0, 0, 425, 45}}, IDB_BANNER_INACTIVE});
    Image1.create(*this, {{ids::Image1, {0, 0, 182, 45}}, IDB_BANNER_ACTIVE});
    // Both banners start at the client origin; Image1, 182 wide, is raised over the left part of
    // Image2, 425 wide, so with both shown the active banner is the one seen there.
    Image1.bringToFront();

    LProgrammpfad.create(*this, {ids::LProgrammpfad, {16, 56, 70, 13}, "Programmpfad"});
    programmpfad.create(*this, {{ids::programmpfad, {16, 72, 221, 21}}, true});
    Durchsuchen.create(*this, {ids::Durchsuchen, {243, 72, 75, 21}, "Durchsuchen"});
    // The parameter row has its own room: the field, shown by "Zeigen", covers nothing.
    Label1.create(*this, {ids::Label1, {16, 101, 50, 13}, "Parameter"});
    programmparameter.create(
        *this, {{ids::programmparameter, {72, 97, 165, 21}, "hier Parameter eingeben", false}});
    programmparameter.setDimmed(true);  // the placeholder's grey
    zeig.create(*this, {ids::zeig, {243, 97, 75, 21}, "Zeigen"});

    // Added to the y of every row from the time row down; for example Uhrzeit goes to 104 + row.
    constexpr int row = kParameterRowRoom;
    Uhrzeit.create(*this, {ids::Uhrzeit, {16, 104 + row, 34, 13}, "Uhrzeit"});
    RadioButton1.create(*this, {ids::RadioButton1, {88, 103 + row, 90, 17}, "Wochentag(e)"});
    RadioButton2.create(*this, {ids::RadioButton2, {183, 103 + row, 49, 17}, "Datum"});
    RadioButton3.create(*this, {ids::RadioButton3, {243, 103 + row, 50, 17}, "Regel"});
    RadioButton1.setChecked(true);  // before its handler is connected: a design-time state

    // Same Monday-first order as kWeekdays, indexed by the same day number.
    const std::array<toolkit::CheckBox*, 7> boxes{&mo, &di, &mi, &don, &fr, &sa, &so};
    const std::array<toolkit::Label*, 7> labels{&LMo, &LDi, &LMi, &LDo, &LFr, &LSa, &LSo};
    for (std::size_t day = 0; day < kWeekdays.size(); ++day) {
        const Weekday& w = kWeekdays[day];
        // Boxes at y 120 + row, 17 square; labels start at 136 + row, one pixel above a box's
        // bottom edge at 137 + row.
        boxes[day]->create(*this, CheckBoxArgs{{w.boxId, {w.boxX, 120 + row, 17, 17}}});
        labels[day]->create(*this, {w.labelId, {w.labelX, 136 + row, 18, 13}, w.name});
    }

    PickTime.create(*this, {{ids::PickTime, {16, 123 + row, 57, 21}}, true});
    // PickDate, at x 88 and y 123 + row, lies over the weekday boxes' area, as do Regel and LRegel
    // below.
    PickDate.create(*this, {{ids::PickDate, {88, 123 + row, 144, 21}, "", false}, false});
    // The rule mode's controls where the day boxes and the date picker are.
    Regel.create(*this, {ids::Regel, {88, 123 + row, 55, 21}, "Regel…", false});
    // Starts 6 pixels right of the Regel button (88 + 55 = 143) and ends at 318, the right edge
    // also of Durchsuchen and zeig.
    LRegel.createCutting(*this, {ids::LRegel, {149, 127 + row, 169, 13}, "", false});
    // A divider 4 wide at x 326 whose height adds row, so it reaches 147 + row, level with the
    // controls left of it.
    Bevel1.create(*this, {{ids::Bevel1, {326, 72, 4, 75 + row}}, true});
    // Buttons 25 high at 24-pixel steps (72, 96, 120), so each overlaps the next by one pixel;
    // their right edge 409 is the list's (16 + 393).
    Add.create(*this, {ids::Add, {334, 72, 75, 25}, "Hinzufügen"});
    Edit.create(*this, {ids::Edit, {334, 96, 75, 25}, "Bearbeiten"});
    Del.create(*this, {ids::Del, {334, 120, 75, 25}, "Löschen"});

    // Spans 155 + row to 308 + row; the status line follows 4 pixels lower.
    Ausgabe.create(*this, {ids::Ausgabe, {16, 155 + row, 393, 153}});
    // The list ends at 308; everything below it moves down by the status line's room.
    Statuszeile.createCutting(*this, {ids::Statuszeile, {16, 312 + row, 393, 13}, ""});
    // Added to every y from here down, on top of row.
    constexpr int below = kStatusLineRoom + row;

    // The option checkboxes step by 15 pixels: 311, 326, 341, 356 and 371, each plus below.
    autorun.create(*this, CheckBoxArgs{{ids::autorun, {16, 311 + below, 72, 17}, "Autostart"}});
    minimiert.create(*this,
                     CheckBoxArgs{{ids::minimiert, {16, 326 + below, 106, 17}, "minimiert starten"}, true});
    nachholen.create(*this, CheckBoxArgs{{ids::nachholen, {16, 341 + below, 156, 17}, "Verpasste Aufgaben nachholen"}});
    // Two more options under it, across the window's width: the buttons end above them.
    nichtDoppelt.create(*this, CheckBoxArgs{{ids::nichtDoppelt, {16, 356 + below, 393, 17},
                                             "Nicht erneut starten, solange die Aufgabe läuft"}});
    aufwecken.create(*this,
                     CheckBoxArgs{{ids::aufwecken, {16, 371 + below, 393, 17}, "Computer für Aufgaben aufwecken"}});
    const int optionRows = kOptionRowsRoom;
    // At x 172, right where nachholen ends (16 + 156), then 81 pixels apart up to deakt, which
    // ends at 409.
    BList.create(*this, {ids::BList, {172, 314 + below, 75, 25}, "Liste"});
    nfo.create(*this, {ids::nfo, {253, 314 + below, 75, 25}, "Info"});
    deakt.create(*this, {ids::deakt, {334, 314 + below, 75, 25}, "Deaktivieren"});
    copyright.create(*this, {ids::copyright, {8, 360 + below + optionRows, 220, 13},
                             "© 2026 Orvelta – Alle Rechte vorbehalten"});
    Ldatum.create(*this, {ids::Ldatum, {307, 360 + below + optionRows, 110, 13}, "00.00.0000 - 00:00:00"});

    PopList.addItem(ids::Importieren1, "Importieren", [this] { Importieren1Click(); });
    PopList.addItem(ids::Exportieren1, "Exportieren", [this] { Exportieren1Click(); });
    PopList.addItem(ids::Leeren1, "Leeren", [this] { Leeren1Click(); });

    PopupMenu1.addItem(ids::Deaktivieren1, "Deaktivieren", [this] { deaktClick(); });
    PopupMenu1.addItem(ids::Programmanzeigen1, "Anzeigen", [this] { Programmanzeigen1Click(); });
    PopupMenu1.addItem(ids::Protokollanzeigen1, "Protokoll anzeigen", [this] { Protokollanzeigen1Click(); });
    PopupMenu1.addSeparator();
    PopupMenu1.addItem(ids::Beenden1, "Beenden", [this] { close(); });
    // PopupMenu1, which a right click on the tray icon opens, already holds its items when the
    // icon is created.
    createCommandMenus();
    createTrayIcon();
}
