// Settings.ini: read whole with the profile functions' rules, written key by key.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "system/files.h"
#include "system/ini_file.h"
#include "system/system_error.h"
#include "system/text_encoding.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

// Each fallback comes back as passed, negative ones included, and the folder stays empty, so
// reading never creates the file.
TEST(IniFile, MissingFileGivesFallbacksAndCreatesNothing) {
    TestFolder folder;
    const toolkit::IniFile ini(folder.file("Settings.ini"));
    EXPECT_EQ(ini.readInteger("Optionen", "Aktiviert", 1), 1);
    EXPECT_EQ(ini.readInteger("Optionen", "Minimiert", 0), 0);
    EXPECT_EQ(ini.readInteger("Optionen", "Minimiert", -7), -7);
    EXPECT_TRUE(folder.fileNames().empty());
}

TEST(IniFile, WrittenValuesReadBackInAnAnsiFile) {
    TestFolder folder;
    const std::string path = folder.file("Settings.ini");
    toolkit::IniFile ini(path);
    ini.writeInteger("Optionen", "Minimiert", 1);
    ini.writeInteger("Optionen", "Aktiviert", 0);
    ini.writeInteger("Optionen", "Zahl", -42);

    const toolkit::IniFile again(path);
    EXPECT_EQ(again.readInteger("Optionen", "Minimiert", 0), 1);
    EXPECT_EQ(again.readInteger("Optionen", "Aktiviert", 1), 0);
    EXPECT_EQ(again.readInteger("Optionen", "Zahl", 0), -42);
    EXPECT_EQ(again.readInteger("Optionen", "Fehlt", 5), 5);
    EXPECT_EQ(again.readInteger("Andere", "Minimiert", 5), 5);

    const std::string bytes = wintest::readBytes(path);
    EXPECT_NE(bytes.find("[Optionen]"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Minimiert=1"), std::string::npos) << bytes;
    // A zero byte would point to UTF-16; its absence shows that a file created by writing holds
    // single-byte text.
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << "not an ANSI file";
}

// Values other than 0 and 1 are not flattened: a stored 2 reads as 2.
TEST(IniFile, StoredIntegersOtherThanZeroAreReadAsWritten) {
    TestFolder folder;
    const std::string path = folder.file("Settings.ini");
    wintest::writeBytes(path, "[Optionen]\r\nAktiviert=2\r\nMinimiert=0\r\n");
    const toolkit::IniFile ini(path);
    EXPECT_EQ(ini.readInteger("Optionen", "Aktiviert", 0), 2);
    EXPECT_EQ(ini.readInteger("Optionen", "Minimiert", 1), 0);
}

// The profile functions' reading of names and values.
TEST(IniFile, NamesAndValuesAreReadAsTheProfileFunctionsReadThem) {
    struct Case {
        const char* name;
        const char* text;
        // Every case reads with fallback 5, so 5 in this column means the key was not found at
        // all.
        int expected;  // fallback 5
    };
    // Worked readings from the table: "12abc" gives 12, "ja" gives 0 because a value is present
    // but has no digits, and an empty value gives the fallback 5. Names compare without case, only
    // the first of two keys counts, and lines may end in CR, LF or CR LF.
    const Case cases[] = {
        {"plain", "[Optionen]\r\nAktiviert=0\r\n", 0},
        {"names in another case", "[OPTIONEN]\r\naktiviert=0\r\n", 0},
        {"blanks around names and value", "  [ Optionen ]  \n  Aktiviert\t =  7 \n", 7},
        {"quoted", "[Optionen]\nAktiviert=\"3\"\n", 3},
        {"negative", "[Optionen]\rAktiviert=-1\r", -1},
        {"digits up to the first other character", "[Optionen]\nAktiviert=12abc\n", 12},
        {"no digits", "[Optionen]\nAktiviert=ja\n", 0},
        {"empty value", "[Optionen]\nAktiviert=\n", 5},
        {"first of two", "[Optionen]\nAktiviert=1\nAktiviert=0\n", 1},
        {"other section", "[Andere]\nAktiviert=0\n[Optionen]\nMinimiert=1\n", 5},
        {"section ends at the next", "[Optionen]\nMinimiert=1\n[Andere]\nAktiviert=0\n", 5},
        {"key outside any section", "Aktiviert=0\n[Optionen]\n", 5},
        {"no line end at the end", "[Optionen]\r\nAktiviert=2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string path = folder.file("Settings.ini");
        wintest::writeBytes(path, c.text);
        EXPECT_EQ(toolkit::IniFile(path).readInteger("Optionen", "Aktiviert", 5), c.expected);
        // The same file is read through GetPrivateProfileIntW, so every row states the system's
        // own reading and IniFile has to match it.
        EXPECT_EQ(int(GetPrivateProfileIntW(L"Optionen", L"Aktiviert", 5, toolkit::widen(path).c_str())), c.expected)
            << "the profile functions read it otherwise";
    }
}

// Another program keeps the file open and lets others read it: it is read. One that
// lets nobody read it makes the reading fail with the system's text, not give defaults.
TEST(IniFile, FileOpenElsewhereIsReadOrReportedNeverTakenForMissing) {
    TestFolder folder;
    const std::string path = folder.file("Settings.ini");
    wintest::writeBytes(path, "[Optionen]\r\nAktiviert=0\r\n");
    const std::wstring wide = toolkit::widen(path);
    // Held for writing and deleting while sharing reading and writing, as an editor holds a file;
    // the read must still succeed.
    HANDLE open = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    // The fallback 1 differs from the stored 0, so this passes only if the file was really read.
    EXPECT_EQ(toolkit::IniFile(path).readInteger("Optionen", "Aktiviert", 1), 0);
    CloseHandle(open);

    // Share mode 0 lets no one else open the file, so IniFile's read must fail with the
    // sharing-violation text instead of quietly returning the fallback.
    open = CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    try {
        toolkit::IniFile(path).readInteger("Optionen", "Aktiviert", 1);
        ADD_FAILURE() << "a locked file was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(toolkit::systemErrorText(ERROR_SHARING_VIOLATION)), std::string::npos)
            << error.what();
    }
    CloseHandle(open);
}

TEST(IniFile, WritingOneKeyKeepsTheOthers) {
    TestFolder folder;
    const std::string path = folder.file("Settings.ini");
    wintest::writeBytes(path, "[Optionen]\r\nAktiviert=0\r\nMinimiert=0\r\n");
    toolkit::IniFile ini(path);
    EXPECT_EQ(ini.readInteger("Optionen", "Minimiert", 5), 0);
    // Written through the same object that has just read the file; the next line shows it returns
    // the new value and not one from its earlier read.
    ini.writeInteger("Optionen", "Minimiert", 1);
    EXPECT_EQ(ini.readInteger("Optionen", "Minimiert", 5), 1) << "read again after the write";
    EXPECT_EQ(ini.readInteger("Optionen", "Aktiviert", 5), 0);
}

TEST(IniFile, WritingAReadOnlyFileThrowsWithTheSystemText) {
    TestFolder folder;
    const std::string path = folder.file("Settings.ini");
    wintest::writeBytes(path, "[Optionen]\r\nAktiviert=1\r\n");
    wintest::setReadOnly(path, true);
    toolkit::IniFile ini(path);
    try {
        ini.writeInteger("Optionen", "Aktiviert", 0);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(toolkit::systemErrorText(ERROR_ACCESS_DENIED)),
                  std::string::npos)
            << error.what();
    }
    // The refused write leaves the stored 1 in place.
    EXPECT_EQ(ini.readInteger("Optionen", "Aktiviert", 5), 1);
    // Writable again, so the file is not left read-only when the test ends.
    wintest::setReadOnly(path, false);
}

TEST(IniFile, WritingIntoAMissingFolderThrows) {
    TestFolder folder;
    // The subfolder "fehlt" does not exist; writing must throw and leave nothing behind in the
    // test folder.
    toolkit::IniFile ini(folder.file("fehlt\\Settings.ini"));
    EXPECT_THROW(ini.writeInteger("Optionen", "Aktiviert", 0), std::runtime_error);
    EXPECT_TRUE(folder.fileNames().empty());
}

// Settings.ini as other tools leave it: PowerShell's Out-File writes UTF-16 LE with a
// mark, other editors UTF-8 with a mark. Each is read as what it says and written back
// in the encoding found, the rest of the file kept; the profile functions, which read
// all three, read the result as written.
TEST(IniFile, FilesWithAByteOrderMarkAreReadAndWrittenBackInTheirEncoding) {
    // The UTF-16 LE bytes are built by hand: the mark FF FE, then each 16-bit code unit low byte
    // first.
    const std::wstring utf16Text = L"; Einstellungen \u00e4\r\n[Optionen]\r\nAktiviert=0\r\nMinimiert=1\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const wchar_t unit : utf16Text) {
        utf16 += char(unit & 0xFF);
        utf16 += char(unit >> 8);
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::string mark;
    };
    const Case cases[] = {
        {"ANSI", "; Einstellungen \xE4\r\n[Optionen]\r\nAktiviert=0\r\nMinimiert=1\r\n", ""},
        {"UTF-8 with mark", "\xEF\xBB\xBF; Einstellungen \xC3\xA4\r\n[Optionen]\r\nAktiviert=0\r\nMinimiert=1\r\n",
         "\xEF\xBB\xBF"},
        {"UTF-16 LE with mark", utf16, "\xFF\xFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string path = folder.file("Settings.ini");
        wintest::writeBytes(path, c.bytes);
        {
            const toolkit::IniFile ini(path);
            EXPECT_EQ(ini.readInteger("Optionen", "Aktiviert", 1), 0);
            EXPECT_EQ(ini.readInteger("Optionen", "Minimiert", 0), 1);
        }
        toolkit::IniFile ini(path);
        ini.writeInteger("Optionen", "Aktiviert", 1);
        ini.writeInteger("Optionen", "Nachholen", 1);
        const std::string written = wintest::readBytes(path);
        // The written file starts with the same mark it had before, and with none in the ANSI
        // case.
        EXPECT_EQ(written.substr(0, c.mark.size()), c.mark);
        EXPECT_EQ(toolkit::encodingOf(written), toolkit::encodingOf(c.bytes));
        const std::string text = toolkit::utf8FromFileBytes(written, toolkit::encodingOf(written));
        // Decoded, the text shows the changed key kept in place, the new key added after the
        // section's last line, and the comment line with its non-ASCII character unchanged.
        EXPECT_EQ(text, "; Einstellungen \xC3\xA4\r\n[Optionen]\r\nAktiviert=1\r\nMinimiert=1\r\nNachholen=1\r\n");
        const std::wstring wide = toolkit::widen(path);
        for (const auto& [key, value] :
             {std::pair<const wchar_t*, int>{L"Aktiviert", 1}, {L"Minimiert", 1}, {L"Nachholen", 1}}) {
            // The profile functions read all three encodings, so each written key is checked
            // through them as well.
            EXPECT_EQ(int(GetPrivateProfileIntW(L"Optionen", key, 5, wide.c_str())), value) << toolkit::narrow(key);
        }
        EXPECT_EQ(toolkit::IniFile(path).readInteger("Optionen", "Aktiviert", 5), 1);
    }
}

// Where a key goes when it is written: as the profile functions put it, checked by reading
// every key back with them.
TEST(IniFile, AWrittenKeyGoesWhereTheProfileFunctionsPutIt) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // Worked cases: " aktiviert = 1 " becomes "Aktiviert=0", with the blanks dropped and the name
    // as written; a new key goes before the blank line that ends its section; a missing line break
    // gets CR LF before a new section; a file ending in a header gets no final break.
    const Case cases[] = {
        {"empty file", "", "[Optionen]\r\nAktiviert=0\r\n"},
        {"key replaced in place", "[Optionen]\r\n aktiviert = 1 \r\nMinimiert=1\r\n",
         "[Optionen]\r\nAktiviert=0\r\nMinimiert=1\r\n"},
        {"key added after the section's last line", "[Optionen]\r\nMinimiert=1\r\n\r\n[Andere]\r\nX=1\r\n",
         "[Optionen]\r\nMinimiert=1\r\nAktiviert=0\r\n\r\n[Andere]\r\nX=1\r\n"},
        {"section added after a last line without break", "[Andere]\r\nAktiviert=1",
         "[Andere]\r\nAktiviert=1\r\n[Optionen]\r\nAktiviert=0\r\n"},
        {"first of two keys replaced", "[Optionen]\nAktiviert=1\nAktiviert=1\n",
         "[Optionen]\nAktiviert=0\nAktiviert=1\n"},
        {"section header last", "[Optionen]", "[Optionen]\r\nAktiviert=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string path = folder.file("Settings.ini");
        wintest::writeBytes(path, c.before);
        toolkit::IniFile(path).writeInteger("Optionen", "Aktiviert", 0);
        EXPECT_EQ(wintest::readBytes(path), c.after);
        const std::wstring wide = toolkit::widen(path);
        EXPECT_EQ(int(GetPrivateProfileIntW(L"Optionen", L"Aktiviert", 5, wide.c_str())), 0);
        // X in section Andere reads 1 only where the file had it and 5 otherwise, which shows that
        // the write left the other section intact.
        EXPECT_EQ(GetPrivateProfileIntW(L"Andere", L"X", 5, wide.c_str()),
                  std::string(c.before).find("X=1") != std::string::npos ? 1u : 5u);
    }
}

}  // namespace
