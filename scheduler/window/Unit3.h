#pragma once
// TForm3, the rule dialog: "alle N Minuten / Stunden / Tage / Wochen / Monate",
// the weekdays, the day of the month, a window of hours, the first and the last
// day, and the next five starts as the choices change. Shown modally over the
// main window; it reads and writes its controls and asks the core for the rest.
#include <array>
#include <optional>
#include <string>

#include "tasks/ports.h"
#include "tasks/rules/rule_form.h"
#include "toolkit.h"

class TForm3 : public toolkit::Form {
public:
    TForm3(toolkit::Application& application, toolkit::Form& mainWindow, tasks::Clock& clock);

    toolkit::Label LAlle;
    toolkit::Edit Abstand;
    toolkit::ComboBox Einheit;
    toolkit::Label LTage;
    toolkit::CheckBox mo, di, mi, don, fr, sa, so;
    toolkit::CheckBox Fenster;
    toolkit::ComboBox Von;
    toolkit::Label LBis;
    toolkit::ComboBox Bis;
    toolkit::RadioButton AmTag;
    toolkit::Edit Monatstag;
    toolkit::RadioButton AmLetzten, AmWochentag;
    toolkit::ComboBox Wievielter, Wochentag;
    toolkit::Label LErster;
    toolkit::DateTimePicker ErsterTag;
    toolkit::Label LUhrzeit;
    toolkit::CheckBox Ende;
    toolkit::DateTimePicker EndDatum;
    toolkit::Label LRegel, LStarts;
    std::array<toolkit::Label, 5> Starts;
    toolkit::Button OK, Abbrechen;

    // Shows the choices for a task that starts at `startMinuteOfDay`; the rule text
    // (without "RRULE:") when the user confirms a rule that can be, none when cancelled.
    std::optional<std::string> open(const tasks::RuleChoices& choices, int startMinuteOfDay);

private:
    void createControls();
    void connectHandlers();
    std::array<toolkit::CheckBox*, 7> dayBoxes();
    tasks::RuleChoices readChoices() const;
    void showChoices(const tasks::RuleChoices& choices);
    // Only what the chosen unit can use is shown.
    void EinheitChange();
    void FensterClick();
    void EndeClick();
    // The rule said in German and its next five starts, or what is wrong.
    void showPreview();
    void OKClick();

    toolkit::Form& mainWindow_;
    tasks::Clock& clock_;
    int startMinuteOfDay_ = 0;
    // No preview while the controls are being filled.
    bool filling_ = false;
    std::optional<std::string> accepted_;
};
