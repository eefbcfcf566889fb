// Conversions between UTF-8, UTF-16 and the ANSI code page; system error texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <stdexcept>

#include "system/system_error.h"
#include "system/text_encoding.h"

namespace {

// The same text in three encodings; the ANSI bytes are those of code page 1252.
struct EncodingCase {
    std::string utf8;
    std::wstring utf16;
    std::string ansi;  // CP1252
};

class Encodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, ConvertBothWays) {
    // The expected ANSI bytes hold only when the process code page is 1252.
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=de_DE.UTF-8";
    const EncodingCase& c = GetParam();
    EXPECT_EQ(toolkit::widen(c.utf8), c.utf16);
    EXPECT_EQ(toolkit::narrow(c.utf16), c.utf8);
    EXPECT_EQ(toolkit::ansiFromUtf8(c.utf8), c.ansi);
    EXPECT_EQ(toolkit::utf8FromAnsi(c.ansi), c.utf8);
}

// The cases are: empty input, a plain ASCII path, umlauts where each two-byte UTF-8 sequence
// becomes one CP1252 byte (C3 BC gives FC), the euro sign, which is 0x80 in CP1252, and an
// embedded NUL with an explicit length of 3, showing that conversions go by size and not by
// terminator.
INSTANTIATE_TEST_SUITE_P(
    TextEncoding, Encodings,
    testing::Values(EncodingCase{"", L"", ""},
                    EncodingCase{"C:\\Tools\\backup.exe", L"C:\\Tools\\backup.exe", "C:\\Tools\\backup.exe"},
                    EncodingCase{"B\xC3\xBCro \xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", L"B\u00FCro \u00C4\u00D6\u00DC\u00DF",
                                 "B\xFCro \xC4\xD6\xDC\xDF"},
                    EncodingCase{"\xE2\x82\xAC 5", L"\u20AC 5", "\x80 5"},
                    EncodingCase{std::string("a\0b", 3), std::wstring(L"a\0b", 3), std::string("a\0b", 3)}));

// A four-byte UTF-8 sequence becomes a UTF-16 surrogate pair of two wchar_t, and the pair converts
// back to the same four bytes.
TEST(TextEncoding, OutsideTheBasicPlaneNeedsSurrogates) {
    EXPECT_EQ(toolkit::widen("\xF0\x9F\x98\x80"), std::wstring(L"\xD83D\xDE00"));
    EXPECT_EQ(toolkit::narrow(L"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
}

TEST(TextEncoding, InvalidUtf8Throws) {
    // Each input is invalid in its own way: a byte never used in UTF-8, a sequence cut off at the
    // end, an overlong form, and an encoded surrogate.
    for (const std::string bad : {"\xFF", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
        EXPECT_THROW(toolkit::widen(bad), std::runtime_error) << testing::PrintToString(bad);
    }
}

TEST(TextEncoding, CharactersTheAnsiCodePageLacksAreRefused) {
    // A path saved with '?' in place of a character would name another file.
    try {
        // The CJK character has no CP1252 byte, so the strict conversion throws.
        toolkit::ansiFromUtf8("C:\\\xE4\xB8\xAD\\a.exe");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // The message must quote the whole path, so the user can see which entry failed.
        EXPECT_NE(std::string(error.what()).find("C:\\\xE4\xB8\xAD\\a.exe"), std::string::npos);
    }
}

TEST(TextEncoding, ForTheHistoryCharactersTheAnsiCodePageLacksBecomeQuestionMarks) {
    ASSERT_EQ(GetACP(), 1252u) << "run with LC_ALL=de_DE.UTF-8";
    struct Case {
        std::string utf8;
        std::string ansi;
    };
    const Case cases[] = {
        {"C:\\Tools\\a.exe", "C:\\Tools\\a.exe"},
        {"B\xC3\xBCro \xE2\x82\xAC", "B\xFCro \x80"},
        // "\u0141" has a best fit "L" in cp1252: not taken, it would read as another name.
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "?\xF3" "d?"},
        {"a \xE2\x86\x92 b", "a ? b"},
        {"\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", "????"},
        // Bytes that are no UTF-8 cost a character, not the line.
        {"a\xFF" "b", "a?b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolkit::ansiFromUtf8Lossy(c.utf8), c.ansi) << c.utf8;
        // The list and options files still refuse what they cannot hold.
        if (c.ansi.find('?') != std::string::npos) EXPECT_THROW(toolkit::ansiFromUtf8(c.utf8), std::runtime_error);
    }
}

TEST(SystemError, TextIsTheSystemsMessageWithoutLineBreaks) {
    wchar_t message[512] = {};
    // The expected text is taken straight from FormatMessageW, trimmed of the trailing whitespace
    // and line break that system messages end with.
    ASSERT_NE(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             ERROR_FILE_NOT_FOUND, 0, message, 512, nullptr),
              0u);
    std::wstring expected = message;
    while (!expected.empty() && iswspace(expected.back())) expected.pop_back();
    const std::string text = toolkit::systemErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, toolkit::narrow(expected));
    EXPECT_FALSE(text.empty());
    // No CR or LF anywhere in the text, not only at its end.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
}

TEST(SystemError, UnknownCodeStillGivesAText) {
    // For a code the system has no message for, the text still contains the code in decimal.
    EXPECT_NE(toolkit::systemErrorText(0x2FFFFFFFu).find(std::to_string(0x2FFFFFFFu)), std::string::npos);
}

TEST(SystemError, ThrownTextJoinsWhatAndTheSystemText) {
    try {
        toolkit::throwSystemError("Die Datei 'x' kann nicht gelesen werden", ERROR_ACCESS_DENIED);
    } catch (const std::runtime_error& error) {
        // The expected form is the caller's text, then ": ", then the system text for the code.
        EXPECT_EQ(std::string(error.what()), "Die Datei 'x' kann nicht gelesen werden: " +
                                                 toolkit::systemErrorText(ERROR_ACCESS_DENIED));
        return;
    }
    // Reached only when throwSystemError returned without throwing.
    ADD_FAILURE() << "no exception";
}

}  // namespace
