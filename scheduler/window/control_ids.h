#pragma once
// Child-window identifiers of the main window. The end-to-end driver finds the
// controls by these, so they are part of the program's testable surface.
// No <windows.h> here: the driver and the window share this header.

namespace control_ids {

constexpr int Image2 = 100;
constexpr int Image1 = 101;
constexpr int LProgrammpfad = 102;
constexpr int programmpfad = 103;
constexpr int Durchsuchen = 104;
constexpr int programmparameter = 105;
constexpr int Uhrzeit = 106;
constexpr int RadioButton1 = 107;
constexpr int RadioButton2 = 108;
constexpr int Label1 = 109;
// Weekday boxes and their labels, Monday first: mo di mi don fr sa so.
constexpr int mo = 110, di = 111, mi = 112, don = 113, fr = 114, sa = 115, so = 116;
constexpr int LMo = 120, LDi = 121, LMi = 122, LDo = 123, LFr = 124, LSa = 125, LSo = 126;
constexpr int PickTime = 130;
constexpr int PickDate = 131;
constexpr int zeig = 132;
constexpr int Bevel1 = 133;
constexpr int Add = 134;
constexpr int Edit = 135;
constexpr int Del = 136;
constexpr int Ausgabe = 137;
constexpr int autorun = 138;
constexpr int minimiert = 139;
constexpr int BList = 140;
constexpr int nfo = 141;
constexpr int deakt = 142;
constexpr int copyright = 143;
constexpr int Ldatum = 144;
// The status line under the list: next start and last result.
constexpr int Statuszeile = 145;
constexpr int nachholen = 146;
// "Nicht erneut starten, solange die Aufgabe läuft" and "Computer für Aufgaben aufwecken".
constexpr int nichtDoppelt = 150;
constexpr int aufwecken = 151;
// The third mode "Regel", its button "Regel…" and the rule said in German beside it.
constexpr int RadioButton3 = 152;
constexpr int Regel = 153;
constexpr int LRegel = 154;
// The hidden list box that mirrors the raw task list.

// Menu command identifiers of the list menu PopList.
constexpr int Importieren1 = 200;
constexpr int Exportieren1 = 201;
constexpr int Leeren1 = 202;

// Menu command identifiers of the notification-area menu PopupMenu1.
constexpr int Deaktivieren1 = 210;
constexpr int Programmanzeigen1 = 211;
constexpr int Beenden1 = 212;
constexpr int Protokollanzeigen1 = 213;

// Menu command identifiers of the list's context menu PopAusgabe.
constexpr int Jetztstarten1 = 220;
constexpr int Bearbeiten1 = 221;
constexpr int Loeschen1 = 222;

// The notification-area icon: its identifier with the main window, and the
// message the shell sends to the main window for mouse input on it (WM_USER + 1).
constexpr int TrayIconId = 1;
constexpr unsigned TrayIconMessage = 0x0401;

// What the shell's workers post to the main window, carrying nothing: starts
// have finished (WM_APP + 1), Protokoll.txt was opened for the user (WM_APP + 2).
constexpr unsigned LaunchFinishedMessage = 0x8001;
constexpr unsigned HistoryOpenedMessage = 0x8002;
// Posted to itself after a planner check whose record of starts could not be
// written, so that the box comes after the check (WM_APP + 16).
constexpr unsigned MakeUpRecordFailedMessage = 0x8010;

}  // namespace control_ids

// Child-window identifiers of the Info window TForm2.
namespace info_ids {

constexpr int smile = 300;
constexpr int Label1 = 301;
constexpr int Label2 = 302;
constexpr int Label3 = 303;
constexpr int Label4 = 304;
constexpr int Label6 = 306;
constexpr int Label5 = 305;
constexpr int mail = 310;
constexpr int Label7 = 307;
constexpr int hp = 311;
constexpr int Button1 = 312;
// What the shell's workers post when a link was opened (WM_APP + 1), carrying nothing.
constexpr unsigned LinkOpenedMessage = 0x8001;

}  // namespace info_ids

// Child-window identifiers of the rule dialog TForm3.
namespace rule_ids {

constexpr int LAlle = 400;
constexpr int Abstand = 401;    // the N of "alle N"
constexpr int Einheit = 402;    // Minuten, Stunden, Tage, Wochen, Monate
constexpr int LTage = 403;
// Weekday boxes, Monday first.
constexpr int mo = 410, di = 411, mi = 412, don = 413, fr = 414, sa = 415, so = 416;
constexpr int Fenster = 420;    // "nur von"
constexpr int Von = 421;
constexpr int LBis = 422;
constexpr int Bis = 423;
constexpr int AmTag = 430;      // "am Tag" N
constexpr int Monatstag = 431;
constexpr int AmLetzten = 432;  // "am letzten Tag"
constexpr int AmWochentag = 433;  // "am" ersten .. letzten <Wochentag>
constexpr int Wievielter = 434;
constexpr int Wochentag = 435;
constexpr int LErster = 440;
constexpr int ErsterTag = 441;
constexpr int LUhrzeit = 442;
constexpr int Ende = 443;       // "Ende am"
constexpr int EndDatum = 444;
constexpr int LRegel = 450;     // the rule said in German, or what is wrong with it
constexpr int LStarts = 451;
constexpr int Start1 = 452;     // the next five starts: Start1 .. Start1 + 4
constexpr int OK = 460;
constexpr int Abbrechen = 461;

}  // namespace rule_ids

// Window class and caption of the main window.
#define ORVELTA_MAIN_CLASS L"TForm1"
#define ORVELTA_MAIN_CAPTION L"Orvelta scheduler"
// Window class and caption of the Info window.
#define ORVELTA_INFO_CLASS L"TForm2"
#define ORVELTA_INFO_CAPTION L"Info"
// Window class and caption of the rule dialog.
#define ORVELTA_RULE_CLASS L"TForm3"
#define ORVELTA_RULE_CAPTION L"Regel"
