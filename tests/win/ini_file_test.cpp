// Settings.ini through the profile functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "system/files.h"
#include "system/ini_file.h"
#include "system/system_error.h"
#include "test_folder.h"

namespace {

using wintest::TestFolder;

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
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << "not an ANSI file";
}

TEST(IniFile, StoredIntegersOtherThanZeroAreReadAsWritten) {
    TestFolder folder;
    const std::string path = folder.file("Settings.ini");
    wintest::writeBytes(path, "[Optionen]\r\nAktiviert=2\r\nMinimiert=0\r\n");
    const toolkit::IniFile ini(path);
    EXPECT_EQ(ini.readInteger("Optionen", "Aktiviert", 0), 2);
    EXPECT_EQ(ini.readInteger("Optionen", "Minimiert", 1), 0);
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
    EXPECT_EQ(ini.readInteger("Optionen", "Aktiviert", 5), 1);
    wintest::setReadOnly(path, false);
}

TEST(IniFile, WritingIntoAMissingFolderThrows) {
    TestFolder folder;
    toolkit::IniFile ini(folder.file("fehlt\\Settings.ini"));
    EXPECT_THROW(ini.writeInteger("Optionen", "Aktiviert", 0), std::runtime_error);
    EXPECT_TRUE(folder.fileNames().empty());
}

}  // namespace
