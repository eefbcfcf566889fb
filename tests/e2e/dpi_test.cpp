// Both windows at 96 and 144 DPI: the layout is scaled, every text fits its
// control, the list shows its lines. Leaves a picture of each window per DPI
// beside the driver (dpi-96-main.bmp, dpi-144-info.bmp ...).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "build_files.h"
#include "e2e_fixture.h"
#include "editor_steps.h"
#include "link_label.h"
#include "screenshot.h"
#include "user_input.h"
#include "wide_text.h"
#include "window_search.h"
#include "list_lines.h"

namespace e2e {
namespace {

namespace info = info_ids;
constexpr DWORD waitMs = 15000;

// The desktop DPI that programs started from now on see (Wine reads it at each program start).
class DesktopDpi {
public:
    explicit DesktopDpi(DWORD dpi) {
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr);
        DWORD size = sizeof saved_;
        hadValue_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&saved_), &size) ==
                    ERROR_SUCCESS;
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~DesktopDpi() {
        if (hadValue_)
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&saved_), sizeof saved_);
        else
            RegDeleteValueW(key_, L"LogPixels");
        RegCloseKey(key_);
    }
    DesktopDpi(const DesktopDpi&) = delete;
    DesktopDpi& operator=(const DesktopDpi&) = delete;

private:
    HKEY key_ = nullptr;
    DWORD saved_ = 0;
    bool hadValue_ = false;
};

struct Font {
    const wchar_t* face;
    int height;  // as the window asks for it: negative points-based, positive cell height
    bool bold;
};

Font tahoma8(int dpi, bool bold = false) { return {L"Tahoma", -MulDiv(8, dpi, 72), bold}; }

// The size a text needs in this font, as a static control draws it.
SIZE textSize(const std::wstring& text, const Font& font) {
    HDC screen = GetDC(nullptr);
    HFONT handle = CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, font.face);
    HGDIOBJ previous = SelectObject(screen, handle);
    RECT needed{0, 0, 0, 0};
    DrawTextW(screen, text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(screen, previous);
    DeleteObject(handle);
    ReleaseDC(nullptr, screen);
    return {needed.right, needed.bottom};
}

SIZE clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// A text control whose text is whole: its width and height hold the text, plus
// `extraWidth` for what the control draws beside it (a check box, a button's edges).
void expectWhole(HWND control, const Font& font, int extraWidth = 0) {
    const std::wstring text = windowText(control);
    if (text.empty()) return;
    const SIZE needed = textSize(text, font), has = clientSize(control);
    EXPECT_LE(needed.cy, has.cy) << "cut at the bottom: \"" << toUtf8(text) << "\"";
    EXPECT_LE(needed.cx + extraWidth, has.cx) << "cut at the right: \"" << toUtf8(text) << "\"";
}

std::wstring className(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK collect(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// The colour a control draws most, other than `background`: a link's text and underline.
COLORREF mostDrawnColour(HWND control, COLORREF background) {
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int stride = (width * 3 + 3) & ~3;
    const std::vector<BYTE> pixels = windowPixels(control);
    std::map<COLORREF, int> counts;
    for (int row = 0; row < height && !pixels.empty(); ++row)
        for (int column = 0; column < width; ++column) {
            const BYTE* bgr = &pixels[std::size_t(row) * stride + column * 3];
            const COLORREF colour = RGB(bgr[2], bgr[1], bgr[0]);
            if (colour != background) ++counts[colour];
        }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? background : most->first;
}

class DpiTest : public SchedulerTest, public ::testing::WithParamInterface<int> {
protected:
    int dpi() const { return GetParam(); }
    int scaled(int pixels) const { return MulDiv(pixels, dpi(), 96); }
    // Every label, button, check box and radio button of the window holds its text in Tahoma 8.
    void expectTextsWhole(HWND window) const {
        std::vector<HWND> controls;
        EnumChildWindows(window, collect, reinterpret_cast<LPARAM>(&controls));
        const int boxWidth = scaled(13 + 3);  // the check mark's box and its gap
        for (HWND control : controls) {
            const std::wstring kind = className(control);
            const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
            if (kind == L"Static" && (style & SS_TYPEMASK) == SS_LEFT) expectWhole(control, tahoma8(dpi()));
            if (kind == L"Button") {
                const LONG_PTR type = style & BS_TYPEMASK;
                const bool box = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON;
                expectWhole(control, tahoma8(dpi()), box ? boxWidth : scaled(4));
            }
        }
    }
    // The client area of a layout given at 96 DPI: as wide, or wider where this system's
    // Tahoma needs it, and as high.
    void expectLayoutSize(HWND window, int width, int height) const {
        const SIZE size = clientSize(window);
        EXPECT_GE(size.cx, scaled(width));
        EXPECT_EQ(scaled(height), size.cy);
    }
    std::wstring picture(const wchar_t* window) const {
        return ownFolder() + L"dpi-" + std::to_wstring(dpi()) + L"-" + window + L".bmp";
    }
};

TEST_P(DpiTest, BothWindowsAreScaledWithEveryTextWhole) {
    folder.writeList({L"C:\\Werkzeuge\\Sicherung.exe|22:15:00|26|", L"C:\\Werkzeuge\\Bericht.exe|07:30:00|234567|/q",
                      L"C:\\Programme\\Ein sehr langer Ordnername\\Aufräumen.exe|12:00:00|1|"});
    DesktopDpi desktop(dpi());
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());

    const SIZE main = clientSize(app.mainWindow());
    EXPECT_EQ(scaled(425), main.cx);
    EXPECT_EQ(scaled(448), main.cy);  // with the parameter row, the status line and the two option rows under "nachholen"
    const SIZE banner = clientSize(app.control(ids::Image2));
    EXPECT_EQ(scaled(425), banner.cx);
    EXPECT_EQ(scaled(45), banner.cy);

    expectTextsWhole(app.mainWindow());

    // The list shows all its lines, each as high as its text.
    HWND list = app.control(ids::Ausgabe);
    EXPECT_EQ(3u, app.listLines(ids::Ausgabe).size());
    RECT firstLine{};
    ASSERT_TRUE(listLineRect(list, 0, firstLine));
    const LONG lineHeight = firstLine.bottom - firstLine.top;
    EXPECT_GE(lineHeight, textSize(L"Ag", tahoma8(dpi())).cy);
    EXPECT_LE(3 * lineHeight, clientSize(list).cy);
    // The status line of a selected task, with its next start and last result, is whole too.
    ASSERT_TRUE(clickTaskLine(app, 0));
    EXPECT_TRUE(waitUntil([&] { return app.text(ids::Statuszeile).find(L", noch nicht gestartet") != std::wstring::npos; },
                          waitMs))
        << toUtf8(app.text(ids::Statuszeile));
    expectWhole(app.control(ids::Statuszeile), tahoma8(dpi()));
    EXPECT_TRUE(saveWindowPicture(app.mainWindow(), picture(L"main")));

    HWND infoWindow = openInfoWindow(app);
    ASSERT_NE(nullptr, infoWindow);
    expectLayoutSize(infoWindow, 297, 188);
    const SIZE infoSize = clientSize(infoWindow);
    expectWhole(GetDlgItem(infoWindow, info::smile), {L"Arial", scaled(133), false});
    expectWhole(GetDlgItem(infoWindow, info::Label1), tahoma8(dpi(), true));
    for (int id : {info::Label2, info::Label3, info::Label4, info::Label6, info::Label5, info::mail, info::Label7,
                   info::hp})
        expectWhole(GetDlgItem(infoWindow, id), tahoma8(dpi()));
    expectWhole(GetDlgItem(infoWindow, info::Button1), tahoma8(dpi()), scaled(4));
    // Every text stays inside the window.
    for (int id : {info::mail, info::hp, info::Label4}) {
        RECT rect{};
        GetWindowRect(GetDlgItem(infoWindow, id), &rect);
        MapWindowPoints(HWND_DESKTOP, infoWindow, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_LE(rect.right, infoSize.cx) << "control " << id;
    }
    EXPECT_TRUE(saveWindowPicture(infoWindow, picture(L"info")));
    // The links read: their colour stands out from the window at 4.5:1 at least.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : {info::mail, info::hp}) {
        const COLORREF link = mostDrawnColour(GetDlgItem(infoWindow, id), face);
        EXPECT_GE(toolkit::contrastRatio(link, face), 4.5) << "link " << id << " drawn in " << std::hex << link;
    }
}

// The editor in its rule mode and the rule dialog for days, minutes and months: scaled,
// every text whole. Pictures beside the driver: dpi-96-main-rule.bmp, dpi-96-rule-days.bmp ...
TEST_P(DpiTest, RuleModeAndRuleDialogAreScaledWithEveryTextWhole) {
    folder.writeList({L"C:\\Werkzeuge\\Sicherung.exe|08:00:00|DRRULE:FREQ=MINUTELY;INTERVAL=15;"
                      L"BYHOUR=8,9,10,11,12,13,14,15,16,17;BYDAY=MO,TU,WE,TH,FR;DTSTART=20261216|"});
    DesktopDpi desktop(dpi());
    SchedulerApp& app = start();
    ASSERT_NE(nullptr, app.waitVisibleMainWindow());
    ASSERT_TRUE(clickTaskLine(app, 0));
    app.click(ids::Edit);
    ASSERT_TRUE(app.checked(ids::RadioButton3));
    app.click(ids::zeig);  // the parameter row shown: it covers nothing
    expectTextsWhole(app.mainWindow());
    RECT parameters{}, time{};
    GetWindowRect(app.control(ids::programmparameter), &parameters);
    GetWindowRect(app.control(ids::RadioButton1), &time);
    EXPECT_LE(parameters.bottom, time.top) << "the parameter field overlaps the time row";
    EXPECT_TRUE(saveWindowPicture(app.mainWindow(), picture(L"main-rule")));

    HWND dialog = openRuleDialog(app);
    ASSERT_NE(nullptr, dialog);
    expectLayoutSize(dialog, 340, 357);
    const struct {
        WORD key;
        const wchar_t* name;
    } units[] = {{VK_HOME, L"rule-minutes"}, {VK_DOWN, L"rule-hours"}, {VK_END, L"rule-months"}};
    ASSERT_TRUE(bringToFront(dialog));
    pressKey(VK_TAB);  // from "alle" to the unit
    for (const auto& unit : units) {
        pressKey(unit.key);
        Sleep(300);
        expectTextsWhole(dialog);
        EXPECT_TRUE(saveWindowPicture(dialog, picture(unit.name)));
    }
    pressKey(VK_ESCAPE);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(dialog); }, waitMs));
}

INSTANTIATE_TEST_SUITE_P(Desktop, DpiTest, ::testing::Values(96, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Dpi"; });

// A high-contrast scheme (as Windows stores it for the user): both windows are painted in
// its colours, the parameter field with its placeholder included. Pictures beside the
// driver: high-contrast-main.bmp, high-contrast-info.bmp. (Wine gives a program the colours
// of the registry when it starts; one switched on from outside while it runs is not seen.)
TEST_F(SchedulerTest, HighContrastSchemeIsPaintedInItsColours) {
    struct Colour {
        const wchar_t* name;
        const wchar_t* value;
        std::wstring saved;
        bool had = false;
    };
    Colour colours[] = {{L"Window", L"0 0 0"}, {L"WindowText", L"255 255 255"}, {L"ButtonFace", L"0 0 0"},
                        {L"ButtonText", L"255 255 255"}, {L"HotTrackingColor", L"255 255 0"}};
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Colors", 0, nullptr, 0,
                                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr));
    for (Colour& colour : colours) {
        wchar_t saved[64] = L"";
        DWORD size = sizeof saved;
        colour.had = RegQueryValueExW(key, colour.name, nullptr, nullptr, reinterpret_cast<BYTE*>(saved), &size) ==
                     ERROR_SUCCESS;
        colour.saved = saved;
        RegSetValueExW(key, colour.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(colour.value),
                       DWORD((wcslen(colour.value) + 1) * sizeof(wchar_t)));
    }
    SchedulerApp& app = start();
    const bool shown = app.waitVisibleMainWindow() != nullptr;
    if (shown) {
        app.click(ids::zeig);  // the parameter field, showing its placeholder
        HWND field = app.control(ids::programmparameter);
        RECT rect{};
        GetWindowRect(field, &rect);
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        Sleep(500);
        const std::vector<BYTE> pixels = windowPixels(field);
        // In the middle of the field's right end, where no text is drawn.
        const BYTE* bgr = pixels.empty() ? nullptr
                                         : &pixels[std::size_t(height / 2) * ((width * 3 + 3) & ~3) + (width - 6) * 3];
        EXPECT_TRUE(bgr && RGB(bgr[2], bgr[1], bgr[0]) == RGB(0, 0, 0));
        const COLORREF placeholder = mostDrawnColour(field, RGB(0, 0, 0));
        EXPECT_GE(toolkit::contrastRatio(placeholder, RGB(0, 0, 0)), 4.5) << std::hex << placeholder;
        EXPECT_TRUE(saveWindowPicture(app.mainWindow(), ownFolder() + L"high-contrast-main.bmp"));
        HWND info = openInfoWindow(app);
        EXPECT_TRUE(info && saveWindowPicture(info, ownFolder() + L"high-contrast-info.bmp"));
    }
    for (const Colour& colour : colours) {
        if (colour.had)
            RegSetValueExW(key, colour.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(colour.saved.c_str()),
                           DWORD((colour.saved.size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(key, colour.name);
    }
    RegCloseKey(key);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace e2e
