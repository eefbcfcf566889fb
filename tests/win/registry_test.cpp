// A registry key under HKEY_CURRENT_USER: create, write, read, delete.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "system/registry.h"

namespace {

// The wrapper takes this narrow path, while the fixture's raw calls spell the same path as a wide
// literal, so the two must change together.
const char* const kTestKey = "SOFTWARE\\Orvelta\\WinTests";

class Registry : public testing::Test {
protected:
    // Removing the key before each test as well as after it means a key left by an aborted run
    // cannot fail the first assertion of OpeningCreatesAMissingKey.
    void SetUp() override { removeTestKey(); }
    void TearDown() override { removeTestKey(); }
    static void removeTestKey() {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\Orvelta\\WinTests");
        // RegDeleteKeyW refuses a key that still has subkeys, so the parent goes only when nothing
        // else lives under it; both results are ignored when there is nothing to delete.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\Orvelta");  // only when empty
    }
    static bool testKeyExists() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Orvelta\\WinTests", 0, KEY_READ, &key) !=
            ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }
};

TEST_F(Registry, OpeningCreatesAMissingKey) {
    ASSERT_FALSE(testKeyExists());
    toolkit::RegistryKey key = toolkit::RegistryKey::openCurrentUser(kTestKey);
    EXPECT_TRUE(testKeyExists());
    EXPECT_FALSE(key.hasValue("Orvelta scheduler"));
    EXPECT_EQ(key.readString("Orvelta scheduler"), std::nullopt);
}

TEST_F(Registry, WriteReadAndDeleteAStringValue) {
    const std::string data = "\"C:\\Programme\\B\xC3\xBCro\\scheduler.exe\"";
    {
        toolkit::RegistryKey key = toolkit::RegistryKey::openCurrentUser(kTestKey);
        key.writeString("Orvelta scheduler", data);
    }
    {
        toolkit::RegistryKey key = toolkit::RegistryKey::openCurrentUser(kTestKey);
        EXPECT_TRUE(key.hasValue("Orvelta scheduler"));
        EXPECT_EQ(key.readString("Orvelta scheduler"), data);
        // An empty string reads back as "", not as std::nullopt, so an empty value stays distinct
        // from a missing one.
        key.writeString("Orvelta scheduler", "");
        EXPECT_EQ(key.readString("Orvelta scheduler"), "");
        key.deleteValue("Orvelta scheduler");
        EXPECT_FALSE(key.hasValue("Orvelta scheduler"));
        EXPECT_NO_THROW(key.deleteValue("Orvelta scheduler"));  // already gone
    }
    // The value is stored as REG_SZ with its terminating NUL, as the shell's Run reader expects.
    toolkit::RegistryKey::openCurrentUser(kTestKey).writeString("Orvelta scheduler", "ab");
    wchar_t buffer[8] = {};
    // The size goes in as the buffer's bytes and comes back as the bytes written, NUL included:
    // "ab" gives 3 wide units, 6 bytes.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    // RRF_RT_ANY accepts every type, so a wrong type shows up in `type` instead of failing the
    // call.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Orvelta\\WinTests", L"Orvelta scheduler",
                           RRF_RT_ANY, &type, buffer, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 3 * sizeof(wchar_t));
    EXPECT_STREQ(buffer, L"ab");
}

TEST_F(Registry, ANonTextValueThrowsOnRead) {
    toolkit::RegistryKey key = toolkit::RegistryKey::openCurrentUser(kTestKey);
    const DWORD number = 1;
    // The DWORD is written with the raw API, around the wrapper, which only writes text.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Orvelta\\WinTests", L"Zahl", REG_DWORD,
                              &number, sizeof number),
              ERROR_SUCCESS);
    EXPECT_TRUE(key.hasValue("Zahl"));
    EXPECT_THROW(key.readString("Zahl"), std::runtime_error);
}

TEST_F(Registry, AKeyThatCannotBeOpenedThrowsWithTheSystemText) {
    // A subkey under a value-less path with an invalid name component cannot be created.
    try {
        toolkit::RegistryKey::openCurrentUser(std::string(300, 'x'));
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("HKEY_CURRENT_USER\\xxx"), std::string::npos) << text;
        // What follows "werden: " is the system's own message, so the text must run past those 8
        // characters.
        EXPECT_GT(text.size(), text.find("werden: ") + 8) << "no system text: " << text;
    }
}

}  // namespace
