// Small rules of the window toolkit: the colour a link is drawn in, a placeholder's
// grey in every colour scheme, and the icon's tip cut to what the shell's record holds.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "application.h"
#include "contrast.h"
#include "edit.h"
#include "form.h"
#include "link_label.h"
#include "notify_icon.h"

namespace {

TEST(ReadableLinks, ContrastRatioOfKnownPairs) {
    EXPECT_NEAR(toolkit::contrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 0.01);
    EXPECT_NEAR(toolkit::contrastRatio(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0, 0.01);
    EXPECT_NEAR(toolkit::contrastRatio(RGB(0x77, 0x77, 0x77), RGB(255, 255, 255)), 4.48, 0.01);
    EXPECT_NEAR(toolkit::contrastRatio(RGB(0xE0, 0xE0, 0xE0), RGB(255, 255, 255)), 1.32, 0.01);
    EXPECT_NEAR(toolkit::contrastRatio(RGB(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56)), 1.0, 0.001);
}

TEST(ReadableLinks, HotLightWhereItReadsElseLinkBlueElseText) {
    const COLORREF blue = RGB(0x00, 0x66, 0xCC), text = RGB(0, 0, 0);
    struct Case {
        const char* name;
        COLORREF hotLight, background, expected;
    };
    const Case cases[] = {
        {"Windows' own hot-light on the button face", RGB(0x00, 0x66, 0xCC), RGB(0xF0, 0xF0, 0xF0),
         RGB(0x00, 0x66, 0xCC)},
        {"a dark hot-light reads", RGB(0x00, 0x00, 0x80), RGB(0xFF, 0xFF, 0xFF), RGB(0x00, 0x00, 0x80)},
        {"a pale grey on white does not", RGB(0xE0, 0xE0, 0xE0), RGB(0xFF, 0xFF, 0xFF), blue},
        {"just below 4.5:1", RGB(0x77, 0x77, 0x77), RGB(0xFF, 0xFF, 0xFF), blue},
        {"on a dark face neither blue reads: the text colour", RGB(0x00, 0x00, 0x80), RGB(0x20, 0x20, 0x20),
         text},
        {"a light hot-light on a dark face", RGB(0x80, 0xC0, 0xFF), RGB(0x20, 0x20, 0x20), RGB(0x80, 0xC0, 0xFF)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolkit::readableLinkColor(c.hotLight, c.background, text), c.expected) << c.name;
}

TEST(NotifyIconTip, CutToWhatTheRecordHolds) {
    const std::size_t capacity = 128;  // szTip with its closing zero
    const std::string fits(127, 'a');
    EXPECT_EQ(toolkit::fitTip(fits, capacity), std::wstring(127, L'a'));
    EXPECT_EQ(toolkit::fitTip("Orvelta Scheduler\nKeine Aufgabe geplant", capacity),
              L"Orvelta Scheduler\nKeine Aufgabe geplant");

    const std::wstring cut = toolkit::fitTip(std::string(200, 'b'), capacity);
    EXPECT_EQ(cut.size(), 127u);
    EXPECT_EQ(cut, std::wstring(126, L'b') + L"\u2026");

    // A character outside the basic plane (two units) is kept whole or left out whole.
    std::string emoji(125, 'c');
    emoji += "\xF0\x9F\x98\x80\xF0\x9F\x98\x80";  // two characters of two units each
    const std::wstring kept = toolkit::fitTip(emoji, capacity);
    EXPECT_LE(kept.size(), 127u);
    EXPECT_EQ(kept, std::wstring(125, L'c') + L"\u2026");
    // An umlaut is one unit; a record of two units holds it with its zero, of one unit nothing.
    EXPECT_EQ(toolkit::fitTip("\xC3\xA4", 1), L"");
    EXPECT_EQ(toolkit::fitTip("\xC3\xA4", 2), L"\u00e4");
}

// The placeholder's grey keeps 4.5:1 in the standard scheme and the high-contrast ones,
// and stays paler than the text where it can. Silver, the grey it had, read 1.8:1 on white.
TEST(PlaceholderGrey, ReadsInEveryColourScheme) {
    EXPECT_LT(toolkit::contrastRatio(RGB(0xC0, 0xC0, 0xC0), RGB(0xFF, 0xFF, 0xFF)), 4.5);
    struct Scheme {
        const char* name;
        COLORREF text, background;
    };
    const Scheme schemes[] = {
        {"standard", RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)},
        {"high contrast black", RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0)},
        {"high contrast white", RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)},
        {"high contrast #1", RGB(0xFF, 0xFF, 0x00), RGB(0, 0, 0)},
        {"high contrast #2", RGB(0x00, 0xFF, 0x00), RGB(0, 0, 0)},
        {"aquatic", RGB(0xFF, 0xFF, 0xFF), RGB(0x20, 0x20, 0x20)},
        {"desert", RGB(0x3D, 0x3D, 0x3D), RGB(0xFF, 0xFA, 0xEF)},
        {"text that barely reads itself", RGB(0x70, 0x70, 0x70), RGB(0xFF, 0xFF, 0xFF)},
    };
    for (const Scheme& scheme : schemes) {
        SCOPED_TRACE(scheme.name);
        const COLORREF grey = toolkit::readableDimmedColor(scheme.text, scheme.background);
        const double text = toolkit::contrastRatio(scheme.text, scheme.background);
        EXPECT_GE(toolkit::contrastRatio(grey, scheme.background), std::min(4.5, text));
        EXPECT_LE(toolkit::contrastRatio(grey, scheme.background), text + 1e-9);
        if (text > 7) EXPECT_NE(grey, scheme.text) << "no dimmer colour that reads";
    }
}

// The field reads the colours when it is painted: a scheme switched on while the program
// runs shows in the next paint, the placeholder's grey fitting the new background.
TEST(PlaceholderGrey, FollowsTheSchemeOfTheMomentWhenPainted) {
    toolkit::Application application("Test");
    toolkit::Form form(application);
    form.create({L"OrveltaColourTest", "Farben", 200, 60});
    toolkit::Edit field;
    field.create(form, {{1, {8, 8, 150, 21}, "hier Parameter eingeben"}});
    field.setDimmed(true);
    const int elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
    const COLORREF before[] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
    const auto paintedText = [&] {
        HDC dc = GetDC(field.hwnd());
        field.onColor(dc);
        const COLORREF color = GetTextColor(dc);
        ReleaseDC(field.hwnd(), dc);
        return color;
    };
    for (const COLORREF background : {RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0)}) {
        const COLORREF scheme[] = {background, background == RGB(0, 0, 0) ? RGB(0xFF, 0xFF, 0) : RGB(0, 0, 0)};
        ASSERT_TRUE(SetSysColors(2, elements, scheme));
        EXPECT_GE(toolkit::contrastRatio(paintedText(), background), 4.5) << std::hex << background;
    }
    SetSysColors(2, elements, before);
    field.setDimmed(false);
    EXPECT_EQ(paintedText(), GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace
