// The main window's start-up sequence, activation toggle, options, autostart and clock.
#include "Unit1.h"

#include <exception>

#include "Unit2.h"
#include "autostart.h"
#include "control_ids.h"
#include "options_store.h"
#include "system/locale_formats.h"

namespace {

const char kActivateCaption[] = "Aktivieren";
const char kDeactivateCaption[] = "Deaktivieren";
// Soon enough after a backup or an editor lets go of a file at logon, seldom
// enough to cost nothing while it holds on.
constexpr unsigned kRetryMilliseconds = 5000;

tasks::ListLocation defaultListLocation() {
    const std::string folder = toolkit::programFolder();
    return {folder + "Aufgabenliste.txt", folder + "Aufgabenliste.bak"};
}

}  // namespace

TForm1::TForm1(toolkit::Application& application)
    : toolkit::Form(application),
      scheduler_({clock_, plannerStarts_, planerRest_, aktiviererRest_, files_, *this},
                 defaultListLocation()) {
    create({ORVELTA_MAIN_CLASS, "Orvelta scheduler", 425, 376 + kParameterRowRoom + kStatusLineRoom + kOptionRowsRoom});
    createControls();
    // A task is due at its minute: the planner looks just after each whole second. It
    // starts once Settings.ini has said whether scheduling is on.
    Planer.create(*this, {1000, false, true});
    Aktivierer.create(*this, {1000, true, false});
    // The clock line changes with the second it shows.
    Timer.create(*this, {1000, true, true});
    retryTimer_.create(*this, {kRetryMilliseconds, false, false});
    connectHandlers();
    connectLaunches();
    connectStatus();
    connectKeyboard();
    // Before the options are read at start-up.
    connectAfterStart();
    phases_.done("window");
    // An error in the start-up sequence is reported like any other; the window still opens.
    application.runGuarded([this] { FormCreate(); });
    // After the single-instance check: a second start reads nothing.
    application.runGuarded([this] { readLastResults(); });
    phases_.done("last-results");
    connectSleep();
    phases_.done("sleep-plan");
}

void TForm1::connectHandlers() {
    onActivate = [this] { FormActivate(); };
    deakt.onClick = [this] { deaktClick(); };
    minimiert.onClick = [this] { minimiertClick(); };
    autorun.onClick = [this] { autorunClick(); };
    Planer.onTick = [this] { PlanerTimer(); };
    Aktivierer.onTick = [this] { AktiviererTimer(); };
    Timer.onTick = [this] { TimerTimer(); };
    retryTimer_.onTick = [this] { retries_.tick(); };
    watchClockAndVisibility();

    Durchsuchen.onClick = [this] { DurchsuchenClick(); };
    zeig.onClick = [this] { zeigClick(); };
    programmparameter.onExit = [this] { programmparameterExit(); };
    programmparameter.onMouseDown = [this] { programmparameterMouseDown(); };
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    RadioButton3.onClick = [this] { RadioButton3Click(); };
    Regel.onClick = [this] { RegelClick(); };
    Add.onClick = [this] { AddClick(); };
    Edit.onClick = [this] { EditClick(); };
    Del.onClick = [this] { DelClick(); };
    Ausgabe.onClick = [this] { AusgabeClick(); };
    BList.onClick = [this] { BListClick(); };
    nfo.onClick = [this] { nfoClick(); };

    onMinimize = [this] { ApplicationEvents1Minimize(); };
    onHide = [this] { FormHide(); };
    onCloseQuery = [this] { return FormCloseQuery(); };
    onClose = [this] { FormClose(); };
    watchMessages([this](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_ENDSESSION && wParam) sessionEnding();
    });
    TrayIcon.onMouse = [this](unsigned mouseMessage) { TrayIconCallback(mouseMessage); };
    TrayIcon.onAreaCreated = [this](bool iconRefused) { notificationAreaCreated(iconRefused); };
}

void TForm1::FormCreate() {
    // Before the single-instance check: a second start from a moved folder still
    // writes the new folder into the Run value, through the Autostart click.
    if (autostartPresent()) autorun.setChecked(true);
    // A second instance ends here, silently, before it reads or shows anything.
    semaphore_ = std::make_unique<toolkit::SingleInstanceSemaphore>("PROGRAM_NAME");
    if (semaphore_->anotherInstanceRunning()) ExitProcess(0);
    // The recovery question may end the program once this handler is done. A list
    // that cannot be read is reported and read later; the start-up goes on.
    application().runGuarded([this] { scheduler_.loadDefaultAtStartup(retries_); });
    readOptionsAtStartup();
    phases_.done("options");
    scheduler_.armAll();
    startMakeUpWhenRead();
    phases_.done("make-up");
    PickDate.setValue(toolkit::localNow());
    vistaAltFix_ = std::make_unique<toolkit::TVistaAltFix>(*this);
    showClock();
    editMode_ = false;
    dateMode_ = false;
    ruleMode_ = false;
    PickTime.setFormat("HH:mm");
}

void TForm1::FormActivate() {
    if (!minimizeAtStart_) return;
    // Cleared first: minimising activates windows again.
    minimizeAtStart_ = false;
    application().minimize();
    minimiert.setChecked(true);
}

void TForm1::applyActivation(bool active) {
    Image1.setVisible(active);
    const char* caption = active ? kDeactivateCaption : kActivateCaption;
    deakt.setText(caption);
    PopupMenu1.setCaption(control_ids::Deaktivieren1, caption);
    scheduler_.setActive(active);
    requestStatus();
}

// Until Settings.ini can be read the defaults hold (active, not minimised), and
// the file is read again every few seconds; what it says then is applied.
// Planer starts only once the file is read or known unreadable: a list read by a retry
// while a report is open must not start tasks that "Aktiviert=0" holds back.
void TForm1::readOptionsAtStartup() {
    std::exception_ptr unread;
    try {
        retries_.attempt(
            [this] {
                const StoredOptions options = options_.read();
                minimizeAtStart_ = options.minimized;
                applyMakeUpOption(options.makeUp);
                applyAfterStartOptions(options);
                if (!options.active) applyActivation(false);
                optionsSettled_ = true;
            },
            [this] {
                applyOptionsReadLate(options_.read());
                return true;
            },
            "Bis die Datei gelesen werden kann, gelten die Standardeinstellungen.");
    } catch (...) {
        unread = std::current_exception();
        // Nothing is made up on the defaults, but the make-up's record is kept meanwhile.
        makeUp_.optionsUnreadable();
        optionsSettled_ = true;
    }
    if (scheduler_.active()) scheduler_.setActive(true);
    if (unread) application().runGuarded([&unread] { std::rethrow_exception(unread); });
}

// The start is over: the window stays where the user has it, and the box shows
// the stored choice for the next start.
void TForm1::applyOptionsReadLate(const StoredOptions& options) {
    optionsSettled_ = true;
    applyMakeUpOption(options.makeUp);
    applyAfterStartOptions(options);
    if (options.active != scheduler_.active()) applyActivation(options.active);
    showStoredOption(minimiert, options.minimized);
}

// A box ticked to what Settings.ini says: its click handler must not write it back.
void TForm1::showStoredOption(toolkit::CheckBox& box, bool on) {
    showingStoredOptions_ = true;
    box.setChecked(on);
    showingStoredOptions_ = false;
}

void TForm1::deaktClick() {
    applyActivation(!scheduler_.active());
    options_.write(Option::Aktiviert, scheduler_.active());
}

void TForm1::minimiertClick() {
    if (!showingStoredOptions_) options_.write(Option::Minimiert, minimiert.checked());
}

void TForm1::autorunClick() { setAutostart(autorun.checked(), toolkit::programFolder()); }

void TForm1::PlanerTimer() { sleep_.planerTick(); }

void TForm1::AktiviererTimer() { scheduler_.aktiviererTick(); }

void TForm1::TimerTimer() { showClock(); }

void TForm1::showClock() {
    const tasks::Moment now = clock_.now();
    Ldatum.setText(now.date + " - " + now.time);
}

void TForm1::showListLines(const std::vector<std::string>& lines) {
    phases_.done("read-and-rebuild");
    Ausgabe.setItems(lines);
    phases_.done("list-box");
    showSelection();
    requestStatus();
}

bool TForm1::askRecreateList() {
    return toolkit::askYesNo(
        hwnd(), "Die Aufgabenliste ist ungültig oder beschädigt. Soll sie neu erstellt werden?",
        "Fehler");
}

void TForm1::terminate() { application().terminate(); }

// Closing (the close button or "Beenden") after a failed save would lose the change.
bool TForm1::FormCloseQuery() {
    if (!scheduler_.changeWouldBeLost()) return true;
    return toolkit::askYesNo(hwnd(), "Die Aufgabenliste konnte nicht gespeichert werden. Trotzdem beenden?",
                             application().title());
}

// Windows ends the session: nothing may hold up the log-off, so there is no
// question, only one last try to save a change the last save could not write.
void TForm1::sessionEnding() {
    stopLaunches("Sitzung beendet");
    try {
        scheduler_.saveUnsaved();
    } catch (const std::exception&) {
        // Nobody is left to tell: a message box now would hold up the log-off.
    }
}

void TForm1::nfoClick() {
    if (Form2) Form2->open();
}
