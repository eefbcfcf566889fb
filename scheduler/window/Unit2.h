#pragma once
// TForm2, the Info window: program name and version, how to reach the maker,
// and a smiley that a button flips. Created hidden at start-up and kept for the
// whole run; while it is open the main window is disabled, so it acts like a
// modal box without holding up the main window's timers.
#include <memory>

#include "control_ids.h"
#include "platform/worker_shell.h"
#include "toolkit.h"

class TForm2 : public toolkit::Form {
public:
    TForm2(toolkit::Application& application, toolkit::Form& mainWindow);

    toolkit::Label smile, Label1, Label2, Label3, Label4, Label6, Label5;
    toolkit::LinkLabel mail;
    toolkit::Label Label7;
    toolkit::LinkLabel hp;
    toolkit::Button Button1;

    // The click of "Info" on the main window.
    void open();

private:
    void createControls();
    void FormCreate();
    void FormClose();
    void Button1Click();
    void mailClick();
    void hpClick();
    void openLink(const std::string& address);
    void linksOpened();

    toolkit::Form& mainWindow_;
    // A slow mail program or browser holds up a worker, never this window or the planner.
    static constexpr unsigned kLinkOpened = info_ids::LinkOpenedMessage;
    platform::WorkerShell links_{std::make_shared<platform::ShellExecuteCall>(platform::ShellExecuteCall::Style::Link),
                                 kLinkOpened};
    bool smiley_ = false;
};
