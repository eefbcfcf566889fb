// The rule dialog: its layout, the choices read from and written to its controls,
// the live preview of the next starts, and OK and Abbrechen.
#include "Unit3.h"

#include <algorithm>
#include <cstdio>

#include "control_ids.h"
#include "tasks/history/start_status.h"
#include "tasks/rules/rule_text.h"
#include "tasks/time/local_time.h"

namespace ids = rule_ids;
using toolkit::CheckBoxArgs;
using tasks::RuleFrequency;

namespace {

// Index order is the RuleFrequency value: readChoices casts Einheit's index to it, showChoices
// sets the index from it, and EinheitChange compares it with Minutely, Hourly and Monthly, so an
// item may only move together with the enum.
const std::vector<std::string> kUnits = {"Minuten", "Stunden", "Tage", "Wochen", "Monate"};
// Index plus one becomes RuleChoices::ordinal, so "ersten" is 1 and "letzten" is 5.
const std::vector<std::string> kOrdinals = {"ersten", "zweiten", "dritten", "vierten", "letzten"};
// The index is taken as ordinalWeekday unchanged, Montag being 0.
const std::vector<std::string> kWeekdays = {"Montag", "Dienstag", "Mittwoch", "Donnerstag",
                                            "Freitag", "Samstag", "Sonntag"};
// Monday-first, matching the weekday bits: box d sets bit d, so Mo and Fr give 1 + 16 = 17.
constexpr const char* kDayShort[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
// The preview looks no further than this when a rule starts seldom.
constexpr int kShownStarts = 5;

// "08:00" .. "23:00" for the window's first hour, "00:59" .. "23:59" for its last.
std::vector<std::string> hourItems(int minute) {
    // Item index equals the hour, which readChoices and showChoices rely on for fromHour and
    // toHour; with minute 59, hour 23 becomes "23:59", the end of that hour.
    std::vector<std::string> items;
    for (int hour = 0; hour < 24; ++hour) {
        // "HH:MM" needs six bytes with its terminator; snprintf cuts rather than overruns a wider
        // value.
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
        items.push_back(text);
    }
    return items;
}

// Only the date fields count; the day number comes from year, month and day.
long long dayOf(const SYSTEMTIME& when) { return tasks::daysFromCivil(when.wYear, when.wMonth, when.wDay); }

// Only year, month and day are set; the value-initialised rest (time of day, weekday) stays zero.
SYSTEMTIME timeOfDay(long long day) {
    int year, month, dayOfMonth;
    tasks::civilFromDays(day, year, month, dayOfMonth);
    SYSTEMTIME when{};
    when.wYear = static_cast<WORD>(year);
    when.wMonth = static_cast<WORD>(month);
    when.wDay = static_cast<WORD>(dayOfMonth);
    return when;
}

// A number field's value; -1 when it holds none (empty), so the check names it.
int numberIn(const toolkit::Edit& field) {
    // Any character other than a digit, including a sign or a space, gives -1 like an empty field.
    const std::string text = field.text();
    if (text.empty()) return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // Clamped at each step, so a long run of digits ends at 1000000 instead of overflowing
        // int; "120" goes 1, 12, 120.
        value = std::min(value * 10 + (c - '0'), 1000000);
    }
    return value;
}

}  // namespace

// Controls are created and the window grown to them before any handler is connected.
TForm3::TForm3(toolkit::Application& application, toolkit::Form& mainWindow, tasks::Clock& clock)
    : toolkit::Form(application), mainWindow_(mainWindow), clock_(clock) {
    create(toolkit::ownedToolWindow(mainWindow, ORVELTA_RULE_CLASS, "Regel", 340, 357));
    createControls();
    growToControls(8);
    connectHandlers();
}

void TForm3::createControls() {
    LAlle.create(*this, {ids::LAlle, {12, 15, 22, 13}, "alle"});
    Abstand.create(*this, {{ids::Abstand, {40, 12, 40, 21}, "1"}, false, true});
    Einheit.create(*this, {ids::Einheit, {86, 12, 90, 21}}, kUnits);

    // Minutes, hours, days and weeks: the weekdays and, within a day, a window of hours.
    LTage.create(*this, {ids::LTage, {12, 44, 60, 13}, "an den Tagen"});
    const auto boxes = dayBoxes();
    const int boxIds[7] = {ids::mo, ids::di, ids::mi, ids::don, ids::fr, ids::sa, ids::so};
    // Box d at x 12 + 44·d, 38 wide, so So (d = 6) spans 276 to 314; boxIds follows dayBoxes'
    // order.
    for (int d = 0; d < 7; ++d) boxes[d]->create(*this, CheckBoxArgs{{boxIds[d], {12 + d * 44, 60, 38, 17}, kDayShort[d]}});
    Fenster.create(*this, CheckBoxArgs{{ids::Fenster, {12, 88, 58, 17}, "nur von"}});
    // Von lists whole hours, Bis the last minute of each hour.
    Von.create(*this, {ids::Von, {86, 86, 60, 21}}, hourItems(0));
    LBis.create(*this, {ids::LBis, {154, 90, 16, 13}, "bis"});
    Bis.create(*this, {ids::Bis, {176, 86, 60, 21}}, hourItems(59));

    // Months, in the same place: a day of the month, the last day, or an ordinal weekday.
    AmTag.create(*this, {ids::AmTag, {12, 44, 60, 17}, "am Tag"});
    // The month controls sit in the same rows as LTage, the day boxes and the hour window;
    // EinheitChange shows one group or the other.
    Monatstag.create(*this, {{ids::Monatstag, {86, 42, 40, 21}, "1"}, false, true});
    AmLetzten.create(*this, {ids::AmLetzten, {12, 68, 110, 17}, "am letzten Tag"});
    AmWochentag.create(*this, {ids::AmWochentag, {12, 92, 40, 17}, "am"});
    Wievielter.create(*this, {ids::Wievielter, {86, 90, 70, 21}}, kOrdinals);
    Wochentag.create(*this, {ids::Wochentag, {162, 90, 90, 21}}, kWeekdays);

    LErster.create(*this, {ids::LErster, {12, 126, 60, 13}, "Erster Tag"});
    ErsterTag.create(*this, {{ids::ErsterTag, {86, 122, 100, 21}}, false});
    // Filled by open with the start time the rule keeps, e.g. "um 07:30 Uhr".
    LUhrzeit.create(*this, {ids::LUhrzeit, {194, 126, 120, 13}, ""});
    Ende.create(*this, CheckBoxArgs{{ids::Ende, {12, 152, 70, 17}, "Ende am"}});
    EndDatum.create(*this, {{ids::EndDatum, {86, 150, 100, 21}}, false});

    // Three lines: a message about what cannot be is longer than the rule said.
    LRegel.create(*this, {ids::LRegel, {12, 182, 316, 40}, ""});
    LStarts.create(*this, {ids::LStarts, {12, 226, 90, 13}, "Nächste Starts:"});
    // Ids follow each other from Start1; rows are 15 pixels apart, from 242 to 302.
    for (int i = 0; i < kShownStarts; ++i) Starts[i].createCutting(*this, {ids::Start1 + i, {24, 242 + i * 15, 304, 13}, ""});
    OK.create(*this, {ids::OK, {172, 324, 75, 25}, "OK"});
    Abbrechen.create(*this, {ids::Abbrechen, {253, 324, 75, 25}, "Abbrechen"});
    setDefaultButton(OK);

    // What the field's text or a label in front cannot name for a screen reader.
    Abstand.setAccessibleName("alle");
    Einheit.setAccessibleName("Einheit");
    Von.setAccessibleName("von");
    Bis.setAccessibleName("bis");
    Monatstag.setAccessibleName("Tag des Monats");
    Wievielter.setAccessibleName("Der wievielte Wochentag");
    Wochentag.setAccessibleName("Wochentag");
    ErsterTag.setAccessibleName("Erster Tag");
    EndDatum.setAccessibleName("Enddatum");
    orderTabsByRows();
}

void TForm3::connectHandlers() {
    // Shared by every control whose only effect is on the preview.
    const auto changed = [this] { showPreview(); };
    Abstand.onChange = changed;
    Einheit.onChange = [this] { EinheitChange(); };
    for (toolkit::CheckBox* box : dayBoxes()) box->onClick = changed;
    // Fenster and Ende first enable their fields, then show the preview themselves.
    Fenster.onClick = [this] { FensterClick(); };
    Von.onChange = changed;
    Bis.onChange = changed;
    for (toolkit::RadioButton* choice : {&AmTag, &AmLetzten, &AmWochentag}) choice->onClick = changed;
    Monatstag.onChange = changed;
    Wievielter.onChange = changed;
    Wochentag.onChange = changed;
    ErsterTag.onChange = changed;
    Ende.onClick = [this] { EndeClick(); };
    EndDatum.onChange = changed;
    OK.onClick = [this] { OKClick(); };
    // Both end the dialog with false, and open then returns nothing.
    Abbrechen.onClick = [this] { endModal(false); };
    onEscape = [this] { endModal(false); };
}

// Same Monday-first order as kDayShort, the weekday bits and the box ids.
std::array<toolkit::CheckBox*, 7> TForm3::dayBoxes() { return {&mo, &di, &mi, &don, &fr, &sa, &so}; }

// Returns the formatted rule from OKClick, or nullopt when the dialog is cancelled;
// startMinuteOfDay is minutes after midnight, so 450 shows as "um 07:30 Uhr", and it feeds every
// buildRule call.
std::optional<std::string> TForm3::open(const tasks::RuleChoices& choices, int startMinuteOfDay) {
    startMinuteOfDay_ = startMinuteOfDay;
    char time[32];
    std::snprintf(time, sizeof time, "um %02d:%02d Uhr", startMinuteOfDay / 60, startMinuteOfDay % 60);
    LUhrzeit.setText(time);
    showChoices(choices);
    // Cleared so that a rule accepted at an earlier opening is not returned now.
    accepted_.reset();
    centerOver(mainWindow_);
    // Selects all of Abstand's text, so typing into the focused field replaces it.
    SendMessageW(Abstand.hwnd(), EM_SETSEL, 0, -1);
    if (!showModal(&Abstand)) return std::nullopt;
    return accepted_;
}

tasks::RuleChoices TForm3::readChoices() const {
    tasks::RuleChoices c;
    // With no item selected (-1) the frequency falls back to index 2, "Tage".
    c.frequency = static_cast<RuleFrequency>(Einheit.itemIndex() < 0 ? 2 : Einheit.itemIndex());
    // -1 for an empty or non-numeric field; buildRule receives it as it is.
    c.interval = numberIn(Abstand);
    const std::array<const toolkit::CheckBox*, 7> boxes{&mo, &di, &mi, &don, &fr, &sa, &so};
    for (int d = 0; d < 7; ++d)
        if (boxes[d]->checked()) c.weekdays |= static_cast<std::uint8_t>(1u << d);
    c.window = Fenster.checked();
    c.fromHour = Von.itemIndex();
    c.toHour = Bis.itemIndex();
    c.monthDay = AmLetzten.checked()     ? tasks::MonthDayChoice::LastDay
                 : AmWochentag.checked() ? tasks::MonthDayChoice::OrdinalWeekday
                                         : tasks::MonthDayChoice::DayOfMonth;
    c.dayOfMonth = numberIn(Monatstag);
    // 1 to 5; no selection gives 0.
    c.ordinal = Wievielter.itemIndex() + 1;
    c.ordinalWeekday = Wochentag.itemIndex();
    c.firstDay = dayOf(ErsterTag.value());
    // lastDay stays empty unless "Ende am" is ticked, whatever EndDatum holds.
    if (Ende.checked()) c.lastDay = dayOf(EndDatum.value());
    return c;
}

void TForm3::showChoices(const tasks::RuleChoices& c) {
    // Blocks showPreview while the controls are set one by one, so no preview is built from a
    // half-filled dialog; EinheitChange and EndeClick then fix visibility and enabling and show
    // the preview once filling_ is off.
    filling_ = true;
    Abstand.setText(std::to_string(c.interval));
    Einheit.setItemIndex(static_cast<int>(c.frequency));
    const auto boxes = dayBoxes();
    for (int d = 0; d < 7; ++d) boxes[d]->setChecked(((c.weekdays >> d) & 1u) != 0);
    Fenster.setChecked(c.window);
    Von.setItemIndex(c.fromHour);
    Bis.setItemIndex(c.toHour);
    AmTag.setChecked(c.monthDay == tasks::MonthDayChoice::DayOfMonth);
    AmLetzten.setChecked(c.monthDay == tasks::MonthDayChoice::LastDay);
    AmWochentag.setChecked(c.monthDay == tasks::MonthDayChoice::OrdinalWeekday);
    Monatstag.setText(std::to_string(c.dayOfMonth));
    Wievielter.setItemIndex(c.ordinal - 1);
    Wochentag.setItemIndex(c.ordinalWeekday);
    ErsterTag.setValue(timeOfDay(c.firstDay));
    Ende.setChecked(c.lastDay.has_value());
    // Without a last day the picker shows the first day, which is where a newly ticked Ende
    // starts.
    EndDatum.setValue(timeOfDay(c.lastDay.value_or(c.firstDay)));
    filling_ = false;
    EinheitChange();
    EndeClick();
}

// Months hide the weekday boxes and show the month choices; minutes and hours also show the hour
// window; days and weeks show the weekday boxes alone. FensterClick then sets the enabling and the
// preview.
void TForm3::EinheitChange() {
    const int unit = Einheit.itemIndex();
    const bool months = unit == static_cast<int>(RuleFrequency::Monthly);
    const bool withinDay = unit == static_cast<int>(RuleFrequency::Minutely) ||
                           unit == static_cast<int>(RuleFrequency::Hourly);
    LTage.setVisible(!months);
    for (toolkit::CheckBox* box : dayBoxes()) box->setVisible(!months);
    for (toolkit::Control* control : std::initializer_list<toolkit::Control*>{&Fenster, &Von, &LBis, &Bis})
        control->setVisible(withinDay);
    for (toolkit::Control* control : std::initializer_list<toolkit::Control*>{&AmTag, &Monatstag, &AmLetzten,
                                                                               &AmWochentag, &Wievielter, &Wochentag})
        control->setVisible(months);
    FensterClick();
}

void TForm3::FensterClick() {
    Von.setEnabled(Fenster.checked());
    Bis.setEnabled(Fenster.checked());
    showPreview();
}

void TForm3::EndeClick() {
    EndDatum.setEnabled(Ende.checked());
    showPreview();
}

void TForm3::showPreview() {
    // Skips the calls fired while showChoices fills the controls.
    if (filling_) return;
    // The whole rule is rebuilt from the controls each time; nothing from an earlier preview is
    // kept.
    const tasks::BuiltRule built = tasks::buildRule(readChoices(), startMinuteOfDay_);
    std::vector<long long> starts;
    if (built.rule) {
        LRegel.setText("Regel: " + tasks::describeRule(*built.rule));
        // At most kShownStarts starts, counted from the current local minute.
        starts = tasks::nextStarts(*built.rule, tasks::localMinute(clock_.now().local), kShownStarts);
    } else {
        // An invalid rule shows its error here and leaves all start rows empty.
        LRegel.setText(built.error);
    }
    for (int i = 0; i < kShownStarts; ++i) {
        std::string text;
        if (i < static_cast<int>(starts.size())) {
            text = tasks::startText(tasks::localTimeOfMinute(starts[i]), clock_);
        } else if (i == 0 && built.rule) {
            text = "keine weiteren Starts";
        }
        Starts[i].setText(text);
    }
}

// Validates again from the controls: an error shows in a message box and keeps the dialog open,
// while a valid rule is stored in its formatted form before the dialog ends with true.
void TForm3::OKClick() {
    const tasks::BuiltRule built = tasks::buildRule(readChoices(), startMinuteOfDay_);
    if (!built.rule) {
        toolkit::showMessage(hwnd(), built.error, application().title());
        return;
    }
    accepted_ = tasks::formatRecurrenceRule(*built.rule);
    endModal(true);
}
