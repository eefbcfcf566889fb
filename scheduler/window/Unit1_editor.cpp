// The task editor and the list commands: the window reads its controls, asks the
// task scheduler to change the list, and writes the controls back.
#include "Unit1.h"

#include "system/locale_formats.h"
#include "tasks/list/task_line.h"
#include "tasks/time/time_key.h"

namespace {

const char kPlaceholder[] = "hier Parameter eingeben";
const char kIncomplete[] = "Bitte überprüfe, ob alle Daten eingegeben wurden!";

SYSTEMTIME todayAt(int hour, int minute) {
    SYSTEMTIME when = toolkit::localNow();
    when.wHour = static_cast<WORD>(hour);
    when.wMinute = static_cast<WORD>(minute);
    when.wSecond = when.wMilliseconds = 0;
    return when;
}

toolkit::FileDialogArgs listFileDialog() {
    toolkit::FileDialogArgs args;
    args.filter = "Aufgabenliste|*.txt";
    args.fileName = "Aufgabenliste.txt";
    args.defaultExtension = "*.txt";
    return args;
}

}  // namespace

void TForm1::AusgabeClick() {
    const int index = Ausgabe.itemIndex();
    scheduler_.select(index < 0 ? std::nullopt : std::optional<std::size_t>(index));
    requestStatus();
}

void TForm1::DurchsuchenClick() {
    toolkit::FileDialogArgs args;
    args.title = "Wähle eine Datei aus";
    args.flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (const auto path = toolkit::openFileDialog(hwnd(), args)) programmpfad.setText(*path);
}

void TForm1::zeigClick() {
    const bool show = !programmparameter.visible();
    programmparameter.setVisible(show);
    zeig.setText(show ? "Versteck." : "Zeigen");
}

void TForm1::hideParameters() {
    programmparameter.setVisible(false);
    zeig.setText("Zeigen");
}

void TForm1::programmparameterMouseDown() {
    if (programmparameter.text() != kPlaceholder) return;
    programmparameter.setText("");
    programmparameter.setDimmed(false);
}

void TForm1::programmparameterExit() {
    if (programmparameter.text().empty()) showPlaceholder();
}

void TForm1::showPlaceholder() {
    programmparameter.setText(kPlaceholder);
    programmparameter.setDimmed(true);
}

void TForm1::RadioButton1Click() { setDateMode(false); }

void TForm1::RadioButton2Click() { setDateMode(true); }

void TForm1::setDateMode(bool dateMode) {
    dateMode_ = dateMode;
    editedRule_.reset();  // a mode chosen replaces a rule being edited
    PickDate.setVisible(dateMode);
    for (toolkit::CheckBox* box : dayBoxes()) box->setVisible(!dateMode);
    for (toolkit::Label* label : {&LMo, &LDi, &LMi, &LDo, &LFr, &LSa, &LSo}) label->setVisible(!dateMode);
}

std::array<toolkit::CheckBox*, 7> TForm1::dayBoxes() { return {&mo, &di, &mi, &don, &fr, &sa, &so}; }

void TForm1::AddClick() {
    hideParameters();
    if (programmparameter.text() == kPlaceholder) programmparameter.setText("");
    if (programmpfad.text().empty()) {
        toolkit::showMessage(hwnd(), kIncomplete, application().title());
        return;
    }
    tasks::WeekdayBoxes ticked{};
    const auto boxes = dayBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) ticked[i] = boxes[i]->checked();
    const std::string dayDigits = tasks::dayDigitsFromBoxes(ticked);
    if (!dateMode_ && dayDigits.empty()) {
        toolkit::showMessage(hwnd(), kIncomplete, application().title());
        return;
    }
    const std::string time = toolkit::formatLongTime(PickTime.value());
    const std::string date = editMode_ && editedRule_ ? *editedRule_ : toolkit::formatShortDate(PickDate.value());
    const std::string line =
        dateMode_ ? tasks::composeDatedLine(programmpfad.text(), time, date, programmparameter.text())
                  : tasks::composeWeekdayLine(programmpfad.text(), time, dayDigits,
                                              programmparameter.text());
    try {
        scheduler_.addOrApply(line, editMode_);
    } catch (...) {
        // A failed save leaves the change in the list: the editor is done with it.
        if (scheduler_.unsaved()) finishAdd();
        throw;
    }
    finishAdd();
}

void TForm1::finishAdd() {
    resetEditor();
    if (editMode_) setEditMode(false);
}

void TForm1::EditClick() {
    hideParameters();
    if (editMode_) {
        resetEditor();
        setEditMode(false);
        return;
    }
    const auto selection = scheduler_.selection();
    const tasks::TaskTable& table = scheduler_.table();
    if (!selection || *selection + 1 >= table.size()) return;
    const tasks::TaskFields& task = table[*selection + 1];
    programmpfad.setText(task.path);
    if (task.parameters.empty()) {
        showPlaceholder();
    } else {
        programmparameter.setText(task.parameters);
        programmparameter.setDimmed(false);
    }
    // A time or date that cannot be read back stops the loading here. A key that
    // is no "HH:MM" was cut from a time the user's format cannot read.
    int hour = 0, minute = 0;
    PickTime.setValue(tasks::readTimeKey(task.timeKey, hour, minute) ? todayAt(hour, minute)
                                                                     : toolkit::parseTime(task.timeKey));
    if (tasks::isRuleTask(task)) {
        // A rule is no date to show: it is kept as it is, path, time and parameters may change.
        RadioButton2.setChecked(true);
        PickDate.setVisible(false);
        editedRule_ = task.date;
    } else if (tasks::isDated(task)) {
        RadioButton2.setChecked(true);
        PickDate.setValue(toolkit::parseShortDate(task.date));
    } else {
        RadioButton1.setChecked(true);
        const tasks::WeekdayBoxes days = tasks::boxesFromDayDigits(task.dayDigits);
        const auto boxes = dayBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(days[i]);
    }
    setEditMode(true);
}

// While a loaded task is edited the commands apply or cancel, and the list is
// locked so that the line being edited stays the selected one.
// The keyboard is never left on a control that goes off: the first field takes the
// focus from the list, and the list, on the edited line, takes it back afterwards.
void TForm1::setEditMode(bool editing) {
    if (!editing && editedRule_) setDateMode(dateMode_);  // the date picker back, the rule let go
    Edit.setText(editing ? "Abbrechen" : "Bearbeiten");
    Add.setText(editing ? "Übernehmen" : "Hinzufügen");
    const HWND focus = GetFocus();
    const bool focusHere = focus && (focus == hwnd() || IsChild(hwnd(), focus));
    if (editing && focus == Ausgabe.hwnd()) programmpfad.setFocus();
    Del.setEnabled(!editing);
    Ausgabe.setEnabled(!editing);
    editMode_ = editing;
    if (editing || !focusHere) return;
    showSelection();
    Ausgabe.setFocus();
}

// What the commands act on is what the list shows highlighted.
void TForm1::showSelection() {
    const std::optional<std::size_t> selection = scheduler_.selection();
    Ausgabe.setItemIndex(selection ? static_cast<int>(*selection) : -1);
}

void TForm1::resetEditor() {
    programmpfad.setText("");
    PickTime.setValue(todayAt(0, 0));
    PickDate.setValue(toolkit::localNow());
    for (toolkit::CheckBox* box : dayBoxes()) box->setChecked(false);
    showPlaceholder();
}

void TForm1::DelClick() { scheduler_.deleteSelected(); }

void TForm1::BListClick() { PopList.popupAtCursor(hwnd()); }

void TForm1::Importieren1Click() {
    scheduler_.beginImport();
    toolkit::FileDialogArgs args = listFileDialog();
    args.title = "Wähle den Speicherort der Liste";
    args.flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (const auto path = toolkit::openFileDialog(hwnd(), args)) scheduler_.importFrom(*path);
}

void TForm1::Exportieren1Click() {
    toolkit::FileDialogArgs args = listFileDialog();
    args.flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (const auto path = toolkit::saveFileDialog(hwnd(), args)) scheduler_.exportTo(*path);
}

void TForm1::Leeren1Click() { scheduler_.empty(); }
