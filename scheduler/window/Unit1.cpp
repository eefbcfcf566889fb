// The main window's start-up sequence, activation toggle, options, autostart and clock.
#include "Unit1.h"

#include "Unit2.h"
#include "autostart.h"
#include "control_ids.h"
#include "options_store.h"
#include "system/locale_formats.h"

namespace {

const char kActivateCaption[] = "Aktivieren";
const char kDeactivateCaption[] = "Deaktivieren";

tasks::ListLocation defaultListLocation() {
    const std::string folder = toolkit::programFolder();
    return {folder + "Aufgabenliste.txt", folder + "Aufgabenliste.bak"};
}

}  // namespace

TForm1::TForm1(toolkit::Application& application)
    : toolkit::Form(application),
      scheduler_({clock_, plannerStarts_, planerRest_, aktiviererRest_, files_, *this},
                 defaultListLocation()) {
    create({ORVELTA_MAIN_CLASS, "Orvelta scheduler", 425, 376});
    createControls();
    // A task is due at its minute: the planner looks just after each whole second.
    Planer.create(*this, {1000, true, true});
    Aktivierer.create(*this, {1000, true, false});
    // The clock line changes with the second it shows.
    Timer.create(*this, {1000, true, true});
    connectHandlers();
    connectLaunches();
    // An error in the start-up sequence is reported like any other; the window still opens.
    application.runGuarded([this] { FormCreate(); });
    connectSleep();
}

void TForm1::connectHandlers() {
    onActivate = [this] { FormActivate(); };
    deakt.onClick = [this] { deaktClick(); };
    minimiert.onClick = [this] { minimiertClick(); };
    autorun.onClick = [this] { autorunClick(); };
    Planer.onTick = [this] { PlanerTimer(); };
    Aktivierer.onTick = [this] { AktiviererTimer(); };
    Timer.onTick = [this] { TimerTimer(); };
    watchMessages([this](UINT message, WPARAM wParam, LPARAM) { watchClockAndVisibility(message, wParam); });

    Durchsuchen.onClick = [this] { DurchsuchenClick(); };
    zeig.onClick = [this] { zeigClick(); };
    programmparameter.onExit = [this] { programmparameterExit(); };
    programmparameter.onMouseDown = [this] { programmparameterMouseDown(); };
    RadioButton1.onClick = [this] { RadioButton1Click(); };
    RadioButton2.onClick = [this] { RadioButton2Click(); };
    Add.onClick = [this] { AddClick(); };
    Edit.onClick = [this] { EditClick(); };
    Del.onClick = [this] { DelClick(); };
    Ausgabe.onClick = [this] { AusgabeClick(); };
    BList.onClick = [this] { BListClick(); };
    nfo.onClick = [this] { nfoClick(); };

    onMinimize = [this] { ApplicationEvents1Minimize(); };
    onHide = [this] { FormHide(); };
    onClose = [this] { FormClose(); };
    TrayIcon.onMouse = [this](unsigned mouseMessage) { TrayIconCallback(mouseMessage); };
}

void TForm1::FormCreate() {
    // 1. The list about to be loaded comes from start-up (the scheduler's own flag).
    // 2. Refresh the autostart value with the current folder, through the Autostart click.
    if (autostartPresent()) autorun.setChecked(true);
    // 3. A second instance ends here, silently and without a window.
    semaphore_ = std::make_unique<toolkit::SingleInstanceSemaphore>("PROGRAM_NAME");
    if (semaphore_->anotherInstanceRunning()) ExitProcess(0);
    // 4. Load and rebuild; the recovery question may end the program after this handler.
    // A file that cannot be read is reported, and the start-up goes on without it.
    application().runGuarded([this] { scheduler_.loadDefaultAtStartup(); });
    // 5. The options; their defaults hold when the file cannot be read.
    StoredOptions options;
    application().runGuarded([&] { options = readOptions(settingsPath()); });
    minimizeAtStart_ = options.minimized;
    makeUp_.setEnabled(options.makeUp);
    nachholen.setChecked(options.makeUp);
    // 6.
    if (!options.active) applyActivation(false);
    // 7.
    scheduler_.armAll();
    // What fell due while the program was not running, once the list and the options are in.
    application().runGuarded([this] { makeUp_.startUp(); });
    // 8.
    PickDate.setValue(toolkit::localNow());
    // 9.
    vistaAltFix_ = std::make_unique<toolkit::TVistaAltFix>(*this);
    // 10.
    showClock();
    // 11.
    editMode_ = false;
    dateMode_ = false;
    // 12.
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
}

void TForm1::deaktClick() {
    applyActivation(!scheduler_.active());
    saveOptions();
}

void TForm1::minimiertClick() { saveOptions(); }

void TForm1::saveOptions() {
    StoredOptions options;
    options.minimized = minimiert.checked();
    options.active = scheduler_.active();
    writeOptions(settingsPath(), options);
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
    Ausgabe.setItems(lines);
}

bool TForm1::askRecreateList() {
    return toolkit::askYesNo(
        hwnd(), "Die Aufgabenliste ist ungültig oder beschädigt. Soll sie neu erstellt werden?",
        "Fehler");
}

void TForm1::terminate() { application().terminate(); }

void TForm1::nfoClick() {
    if (Form2) Form2->open();
}

std::string TForm1::settingsPath() const { return toolkit::programFolder() + "Settings.ini"; }
