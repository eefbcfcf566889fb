// The Info window: its layout, opening and closing, the smiley flip and the two links.
#include "Unit2.h"

#include "control_ids.h"

namespace ids = info_ids;
using toolkit::ControlArgs;

namespace {

const char kMailAddress[] = "kontakt@orvelta.example";
const char kHomepage[] = "www.orvelta.example";

}  // namespace

TForm2::TForm2(toolkit::Application& application, toolkit::Form& mainWindow)
    : toolkit::Form(application), mainWindow_(mainWindow) {
    create(toolkit::ownedToolWindow(mainWindow, ORVELTA_INFO_CLASS, "Info", 297, 188));
    createControls();
    // The layout keeps 8 pixels right of its widest text.
    growToControls(8);
    onClose = [this] { FormClose(); };
    onEscape = [this] { close(); };
    Button1.onClick = [this] { Button1Click(); };
    mail.onClick = [this] { mailClick(); };
    hp.onClick = [this] { hpClick(); };
    links_.setWindow(hwnd());
    watchMessages([this](UINT message, WPARAM, LPARAM) {
        if (message == kLinkOpened) linksOpened();
    });
    FormCreate();
}

void TForm2::createControls() {
    smile.create(*this, {ids::smile, {8, 8, 81, 149}, "(:"});
    smile.setFont({L"Arial", 133});
    smile.fitToText();
    Label1.create(*this, {ids::Label1, {92, 8, 144, 13}, "Orvelta scheduler v" ORVELTA_VERSION_TEXT});
    Label1.setFont({L"Tahoma", 0, true});
    Label1.fitToText();
    Label2.create(*this, {ids::Label2, {92, 32, 181, 13}, "Wenn du Fragen oder Kritik zu diesem"});
    Label3.create(*this, {ids::Label3, {92, 46, 157, 13}, "Programm hast, dann schreib mir"});
    Label4.create(*this, {ids::Label4, {92, 60, 188, 13}, "einfach eine E-Mail oder besuche meine"});
    Label6.create(*this, {ids::Label6, {92, 74, 55, 13}, "Homepage!"});
    Label5.create(*this, {ids::Label5, {92, 100, 32, 13}, "E-Mail:"});
    // The addresses decide the widths of their links.
    mail.create(*this, {ids::mail, {132, 100, 0, 13}, kMailAddress});
    Label7.create(*this, {ids::Label7, {92, 114, 55, 13}, "Homepage:"});
    hp.create(*this, {ids::hp, {152, 114, 0, 13}, kHomepage});
    Button1.create(*this, {ids::Button1, {88, 152, 201, 25}, "Flip Smiley"});
    // A screen reader names a link by what it opens.
    mail.setAccessibleName(std::string("E-Mail an ") + kMailAddress + " schreiben");
    hp.setAccessibleName(std::string("Homepage ") + kHomepage + " öffnen");
    orderTabsByRows();
}

void TForm2::FormCreate() { smiley_ = true; }

void TForm2::open() {
    centerOver(mainWindow_);
    show();
    mainWindow_.setEnabled(false);
}

void TForm2::FormClose() {
    // Enabled before this window goes, so that the main window takes the activation back.
    mainWindow_.setEnabled(true);
    mainWindow_.show();
}

void TForm2::Button1Click() {
    if (smiley_) {
        smile.setText(":)");
        smile.setLeft(4);
    } else {
        smile.setText("(:");
        smile.setLeft(8);
    }
    smiley_ = !smiley_;
}

void TForm2::mailClick() { openLink(std::string("mailto:") + kMailAddress); }

// https: nothing needs the plain form, and a browser should not start unencrypted.
void TForm2::hpClick() { openLink(std::string("https://") + kHomepage); }

void TForm2::openLink(const std::string& address) { links_.open({address, "", "", {}, tasks::StartKind::ByHand}); }

// A link that cannot open goes to the program's error report with the system's text.
void TForm2::linksOpened() {
    for (const tasks::LaunchOutcome& outcome : links_.takeFinished())
        if (!outcome.started) application().reportError(outcome.file + ": " + outcome.reason);
}
