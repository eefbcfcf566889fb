// The task editor and the list commands: the window reads its controls, asks the
// task scheduler to change the list, and writes the controls back.
#include "Unit1.h"

#include "Unit3.h"

#include "system/locale_formats.h"
#include "tasks/list/task_line.h"
#include "tasks/rules/rule_form.h"
#include "tasks/rules/rule_text.h"
#include "tasks/time/local_time.h"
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

void TForm1::RadioButton1Click() { setMode(EditorMode::Weekdays); }

void TForm1::RadioButton2Click() { setMode(EditorMode::Date); }

void TForm1::RadioButton3Click() { setMode(EditorMode::Rule); }

// Each mode shows its own controls in the same place under the radio buttons; the
// others keep what they hold, as the day boxes keep their ticks.
void TForm1::setMode(EditorMode mode) {
    dateMode_ = mode == EditorMode::Date;
    ruleMode_ = mode == EditorMode::Rule;
    const bool weekdays = mode == EditorMode::Weekdays;
    PickDate.setVisible(dateMode_);
    for (toolkit::CheckBox* box : dayBoxes()) box->setVisible(weekdays);
    for (toolkit::Label* label : {&LMo, &LDi, &LMi, &LDo, &LFr, &LSa, &LSo}) label->setVisible(weekdays);
    Regel.setVisible(ruleMode_);
    LRegel.setVisible(ruleMode_);
}

void TForm1::setRule(const std::optional<std::string>& rule) {
    rule_ = rule;
    std::string said;
    if (rule) {
        const std::optional<tasks::RecurrenceRule> parsed =
            tasks::parseRecurrenceRule(std::string_view(*rule).substr(tasks::kRulePrefix.size()), 0);
        said = parsed ? tasks::describeRule(*parsed) : tasks::kInvalidRuleText;
    }
    LRegel.setText(said);
}

// The dialog starts from the rule the editor holds; one it cannot show is kept
// unless the user asks for a new one.
void TForm1::RegelClick() {
    const SYSTEMTIME time = PickTime.value();
    const int startMinute = time.wHour * 60 + time.wMinute;
    std::optional<tasks::RuleChoices> choices;
    if (rule_) {
        const std::optional<tasks::RecurrenceRule> parsed =
            tasks::parseRecurrenceRule(std::string_view(*rule_).substr(tasks::kRulePrefix.size()), startMinute);
        if (parsed) choices = tasks::choicesFromRule(*parsed);
        if (!choices && !toolkit::askYesNo(hwnd(), std::string(tasks::kRuleNotShownText) + " Eine neue Regel anlegen?",
                                           application().title()))
            return;
    }
    if (!choices) choices = tasks::newRuleChoices(tasks::localMinute(clock_.now().local) / 1440);
    TForm3 dialog(application(), *this, clock_);
    if (const std::optional<std::string> rule = dialog.open(*choices, startMinute))
        setRule(std::string(tasks::kRulePrefix) + *rule);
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
    if ((!dateMode_ && !ruleMode_ && dayDigits.empty()) || (ruleMode_ && !rule_)) {
        toolkit::showMessage(hwnd(), kIncomplete, application().title());
        return;
    }
    const std::string time = toolkit::formatLongTime(PickTime.value());
    // A rule task is the dated form whose date is the rule.
    const std::string line =
        ruleMode_   ? tasks::composeDatedLine(programmpfad.text(), time, *rule_, programmparameter.text())
        : dateMode_ ? tasks::composeDatedLine(programmpfad.text(), time,
                                              toolkit::formatShortDate(PickDate.value()), programmparameter.text())
                    : tasks::composeWeekdayLine(programmpfad.text(), time, dayDigits, programmparameter.text());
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
    // A rule is kept as it is unless "Regel…" gives another; path, time and parameters may
    // change. Another task leaves no rule behind, as it leaves no day box ticked.
    setRule(tasks::isRuleTask(task) ? std::optional<std::string>(task.date) : std::nullopt);
    if (tasks::isRuleTask(task)) {
        RadioButton3.setChecked(true);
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
    setRule(std::nullopt);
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
