#pragma once
// TForm1, the scheduler's main window: layout, start-up sequence, activation,
// options, autostart and clock. It owns the task scheduler for the whole run.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "control_ids.h"
#include "platform/history_file.h"
#include "platform/list_files.h"
#include "platform/locale_clock.h"
#include "platform/path_names.h"
#include "platform/resume_timer.h"
#include "platform/sleep_events.h"
#include "platform/startup_phases.h"
#include "platform/timer_port.h"
#include "platform/wake_timer.h"
#include "platform/worker_shell.h"
#include "system/files.h"
#include "system/single_instance.h"
#include "tasks/history/failure_notices.h"
#include "tasks/history/last_results.h"
#include "tasks/planning/held_starts.h"
#include "tasks/history/launch_history.h"
#include "tasks/make_up/make_up.h"
#include "tasks/planning/running_starts.h"
#include "tasks/planning/system_wake.h"
#include "tasks/planning/planner_sleep.h"
#include "tasks/history/start_results.h"
#include "tasks/planning/task_scheduler.h"
#include "options_store.h"
#include "toolkit.h"

class TForm2;

class TForm1 : public toolkit::Form, private tasks::ListView {
    // First of the members: the start-up's phases, for the figures.
    platform::StartupPhases phases_;

public:
    // Creates the window with every control and runs the start-up sequence.
    explicit TForm1(toolkit::Application& application);

    // The controls of the window, named as in the layout table.
    toolkit::Picture Image2, Image1;
    toolkit::Label LProgrammpfad;
    toolkit::Edit programmpfad;
    toolkit::Button Durchsuchen;
    toolkit::Edit programmparameter;
    toolkit::Label Uhrzeit;
    toolkit::RadioButton RadioButton1, RadioButton2, RadioButton3;
    // In the rule mode: "Regel…" opens the rule dialog, LRegel says the rule.
    toolkit::Button Regel;
    toolkit::Label LRegel;
    toolkit::Label Label1;
    toolkit::CheckBox mo, di, mi, don, fr, sa, so;
    toolkit::Label LMo, LDi, LMi, LDo, LFr, LSa, LSo;
    toolkit::DateTimePicker PickTime, PickDate;
    toolkit::Button zeig;
    toolkit::Bevel Bevel1;
    toolkit::Button Add, Edit, Del;
    // The raw task list Speichern and its selection live in scheduler_, not in
    // a hidden list box: a copy in a control would double every rebuild.
    toolkit::ListBox Ausgabe;
    // Under the list: the selected task's next start and last result, or the next task of all.
    toolkit::Label Statuszeile;
    toolkit::CheckBox autorun, minimiert;
    toolkit::CheckBox nachholen;  // "Verpasste Aufgaben nachholen"
    toolkit::CheckBox nichtDoppelt;  // "Nicht erneut starten, solange die Aufgabe läuft"
    toolkit::CheckBox aufwecken;     // "Computer für Aufgaben aufwecken"
    toolkit::Button BList, nfo, deakt;
    toolkit::Label copyright, Ldatum;

    // Components without a place on the window.
    toolkit::Timer Planer, Aktivierer, Timer;
    // Wakes the planner while the window is hidden or minimised.
    toolkit::Timer wakeTimer;
    toolkit::PopupMenu PopList;
    toolkit::PopupMenu PopAusgabe;  // the list's context menu
    // Brings the status line and the icon's tip up to date, at once after a change
    // and by itself when the texts change with time.
    toolkit::Timer StatusTimer;
    toolkit::PopupMenu PopupMenu1;  // the notification-area menu
    // The notification-area icon; present() tells whether the program sits there now.
    toolkit::NotifyIcon TrayIcon;

    // The Info window, created by the program start right after this window.
    TForm2* Form2 = nullptr;

private:
    void createControls();
    // The status line's room under the list: what lies below the list moves down by it.
    static constexpr int kStatusLineRoom = 18;
    // The parameter row's room between the path and the time.
    static constexpr int kParameterRowRoom = 24;
    // The room of the two option rows under "Verpasste Aufgaben nachholen".
    static constexpr int kOptionRowsRoom = 30;
    void connectHandlers();

    // Start-up, activation and options.
    void FormCreate();
    void FormActivate();
    void deaktClick();
    void minimiertClick();
    void autorunClick();
    void PlanerTimer();
    void AktiviererTimer();
    void TimerTimer();
    void applyActivation(bool active);
    void readOptionsAtStartup();
    void applyOptionsReadLate(const StoredOptions& options);
    void showStoredOption(toolkit::CheckBox& box, bool on);
    void showClock();
    // Clock changes and visibility (Unit1_clock.cpp).
    void watchClockAndVisibility();
    void clockChanged();
    void followVisibility();

    // The task editor and list commands (Unit1_editor.cpp).
    void DurchsuchenClick();
    void zeigClick();
    void programmparameterExit();
    void programmparameterMouseDown();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RegelClick();
    void setRule(const std::optional<std::string>& rule);
    void AddClick();
    void EditClick();
    void DelClick();
    void AusgabeClick();
    void BListClick();
    void Importieren1Click();
    void Exportieren1Click();
    void Leeren1Click();
    void hideParameters();
    void showPlaceholder();
    enum class EditorMode { Weekdays, Date, Rule };
    void setMode(EditorMode mode);
    void resetEditor();
    void finishAdd();
    void setEditMode(bool editing);
    void showSelection();
    std::array<toolkit::CheckBox*, 7> dayBoxes();
    // The Info window.
    void nfoClick();

    // The status line and the icon's tip (Unit1_status.cpp).
    void connectStatus();
    void readLastResults();
    void requestStatus();
    void StatusTimerTimer();
    // Commands that start something at once: "Jetzt starten", "Protokoll anzeigen" (Unit1_commands.cpp).
    void createCommandMenus();
    void AusgabeLineMenu(POINT screenPoint);
    void Jetztstarten1Click();
    void Protokollanzeigen1Click();
    // Keyboard and screen readers (Unit1_keyboard.cpp).
    void connectKeyboard();
    void AusgabeEnter();
    bool AusgabeKey(UINT virtualKey);
    // The planner asleep while nobody sees the window, and missed tasks made up (Unit1_wake.cpp).
    void connectSleep();
    void nachholenClick();
    void applyMakeUpOption(bool on);
    void startMakeUpWhenRead();
    void makeUpRecordFailed(const std::string& text);
    // What happens after a start: no second copy, and the computer woken for a task (Unit1_after_start.cpp).
    void connectAfterStart();
    void applyAfterStartOptions(const StoredOptions& options);
    void nichtDoppeltClick();
    void aufweckenClick();
    void recomputeSystemWake();
    void cannotWake(const std::string& text);
    bool askStartWhileRunning();

    // The notification-area icon and its menu (Unit1_tray.cpp).
    void createTrayIcon();
    void addTrayIcon();
    bool retryTrayIcon();
    void notificationAreaCreated(bool iconRefused);
    void removeTrayIcon();
    void TrayIconCallback(unsigned mouseMessage);
    void ApplicationEvents1Minimize();
    void FormHide();
    bool FormCloseQuery();
    void FormClose();
    void sessionEnding();
    void Programmanzeigen1Click();
    // Finished starts: the history and the user (Unit1_launches.cpp).
    void connectLaunches();
    void launchesFinished();
    void launchFinished(const tasks::LaunchOutcome& outcome);
    void recordLaunch(const tasks::LaunchOutcome& outcome);
    // The program or the session ends: no start begins, and every start is in the history.
    void stopLaunches(const std::string& reason);
    void showFailureBoxes();
    void showFailureBalloon();
    void openHistory();
    void historyOpened(const tasks::LaunchOutcome& outcome);

    // tasks::ListView
    void showListLines(const std::vector<std::string>& lines) override;
    bool askRecreateList() override;
    void terminate() override;

    platform::LocaleClock clock_;
    // Starts run on worker threads, which post this message when outcomes wait.
    static constexpr unsigned kLaunchFinished = control_ids::LaunchFinishedMessage;
    // The history is opened for the user the same way, and reports only a failure.
    static constexpr unsigned kHistoryOpened = control_ids::HistoryOpenedMessage;
    std::shared_ptr<platform::ShellCall> shellCall_ = std::make_shared<platform::ShellExecuteCall>();
    // The processes of the starts are watched: their ends come back with the same message.
    platform::WorkerShell shell_{shellCall_, kLaunchFinished, platform::WorkerOptions{platform::kShellWorkers, true}};
    platform::WorkerShell historyOpener_{shellCall_, kHistoryOpened};
    const std::string historyPath_ = toolkit::programFolder() + "Protokoll.txt";
    const std::string historyBackupPath_ = toolkit::programFolder() + "Protokoll.bak";
    platform::AnsiHistoryFile historyFile_{historyPath_, historyBackupPath_};
    tasks::LaunchHistory history_{historyFile_,
                                  [this](const std::string& text) { application().reportError(text); }};
    tasks::FailureNotices failureNotices_;
    // Failed starts while the icon is there: one balloon for those that come back together.
    tasks::FailureBatch failureBatch_;
    toolkit::Timer balloonTimer_;
    int balloonWaits_ = 0;  // how often the balloon waited for starts still in the shell
    // The last start of each task, for the status line: this run's and those in the history.
    tasks::LastResults lastResults_;
    // Every outcome, started, failed or missed, goes to both at once.
    tasks::StartResults startResults_{history_, lastResults_, [this] { requestStatus(); }};
    platform::TimerPort planerPort_{Planer};
    platform::TimerPort aktiviererPort_{Aktivierer};
    // What failed at start-up is tried again every few seconds, on a timer of
    // its own that runs only while something waits.
    toolkit::Timer retryTimer_;
    platform::TimerPort retryPort_{retryTimer_};
    tasks::Retries retries_{retryPort_};
    // Planer and Aktivierer rest while the planner sleeps.
    tasks::RestingTimer planerRest_{planerPort_};
    tasks::RestingTimer aktiviererRest_{aktiviererPort_};
    // What runs: the status line tells, and with "NichtDoppelt" a running task is not started again.
    tasks::RunningStarts running_;
    tasks::SingleCopyStarts singleCopy_{shell_, clock_, running_,
                                        [this](const tasks::LaunchOutcome& outcome) { recordLaunch(outcome); }};
    // The planner's starts wait for the make-up's record of them.
    tasks::HeldStarts plannerStarts_{singleCopy_};
    platform::AnsiListFiles files_;
    OptionsFile options_{toolkit::programFolder() + "Settings.ini"};
    tasks::TaskScheduler scheduler_;
    platform::WakeTimerPort wakePort_{wakeTimer};
    tasks::PlannerSleep sleep_{scheduler_, clock_, wakePort_, planerRest_, aktiviererRest_};
    // The record failure is shown after the check that met it, never inside it.
    static constexpr unsigned kMakeUpRecordFailed = control_ids::MakeUpRecordFailedMessage;
    std::string makeUpError_;
    platform::FileSystemPathNames pathNames_;
    tasks::MakeUp makeUp_{scheduler_,
                          clock_,
                          plannerStarts_,
                          files_,
                          pathNames_,
                          {toolkit::programFolder() + "Planerstand.txt",
                           toolkit::programFolder(),
                           {historyBackupPath_, historyPath_}},
                          [this](const tasks::LaunchOutcome& outcome) { startResults_.record(outcome); },
                          [this](const std::string& text) { makeUpRecordFailed(text); }};
    std::unique_ptr<platform::SleepEvents> sleepEvents_;
    platform::WaitableResumeTimer resumeTimer_;
    tasks::SystemWake systemWake_{scheduler_, clock_, resumeTimer_,
                                  [this](const std::string& text) { cannotWake(text); }};
    // Sets the wake timer anew once the minute it was set for has passed.
    toolkit::Timer systemWakeRenew_;
    bool launchesStopped_ = false;
    std::unique_ptr<toolkit::SingleInstanceSemaphore> semaphore_;
    std::unique_ptr<toolkit::TVistaAltFix> vistaAltFix_;
    bool minimizeAtStart_ = false;
    // The box shows what Settings.ini says, which needs no saving.
    bool showingStoredOptions_ = false;
    // Settings.ini has been read (at start-up or late), or is known unreadable at
    // start-up: the start-up's make-up need not wait for it.
    bool optionsSettled_ = false;
    // Minimised or hidden while no notification area took the icon: tried again.
    bool iconWaiting_ = false;
    bool editMode_ = false;
    bool dateMode_ = false;
    bool ruleMode_ = false;
    // The rule ("RRULE:...") the rule mode stores: from the dialog or the task
    // being edited, kept unchanged unless the dialog gives another.
    std::optional<std::string> rule_;
};
