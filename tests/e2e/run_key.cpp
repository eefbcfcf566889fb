/*
 * Reads, writes and deletes the autostart value under the current user's Run key, and throws
 * runtime_error on any registry failure except an absent value. RunKeyLock saves the key's DACL,
 * replaces it with one that grants Everyone only READ_CONTROL and WRITE_DAC, and restores the
 * saved DACL when it is destroyed. refusesAccess checks that a plain read open is now denied.
 */
#include "run_key.h"

#include <aclapi.h>

#include <stdexcept>

namespace e2e {

namespace {

void check(LSTATUS status, const char* what) {
    if (status != ERROR_SUCCESS) throw std::runtime_error(std::string("e2e: ") + what + ", error " + std::to_string(status));
}

HKEY openRun(REGSAM access) {
    HKEY key = nullptr;
    // RegCreateKeyExW also creates the key when it is absent, so opening it fails only for other
    // reasons.
    check(RegCreateKeyExW(HKEY_CURRENT_USER, runKeyPath, 0, nullptr, 0, access, nullptr, &key, nullptr),
          "open the Run key");
    return key;
}

}  // namespace

std::optional<std::wstring> readAutostart() {
    HKEY key = openRun(KEY_QUERY_VALUE);
    wchar_t data[1024];
    DWORD size = sizeof data, type = 0;
    LSTATUS status = RegQueryValueExW(key, autostartValueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    check(status, "read the autostart value");
    // size counts bytes, including any stored terminator, so trailing nulls are dropped after the
    // division.
    std::wstring text(data, size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

void writeAutostart(const std::wstring& data) {
    HKEY key = openRun(KEY_SET_VALUE);
    LSTATUS status = RegSetValueExW(key, autostartValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                    DWORD((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    check(status, "write the autostart value");
}

void deleteAutostart() {
    HKEY key = openRun(KEY_SET_VALUE);
    LSTATUS status = RegDeleteValueW(key, autostartValueName);
    RegCloseKey(key);
    // Deleting an absent value counts as success.
    if (status != ERROR_FILE_NOT_FOUND) check(status, "delete the autostart value");
}

std::wstring autostartData(const std::wstring& programFolder) {
    return L"\"" + programFolder + L"scheduler.exe\"";
}

RunKeyLock::RunKeyLock() {
    HKEY key = openRun(READ_CONTROL | WRITE_DAC);
    DWORD size = 0;
    // This first call passes no buffer and only reports the size needed.
    RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    savedSecurity_.resize(size);
    LSTATUS status = RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, &savedSecurity_[0], &size);
    if (status != ERROR_SUCCESS) {
        RegCloseKey(key);
        check(status, "read the Run key's security");
    }

    // Everyone may read and change the key's security, nothing else.
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    EXPLICIT_ACCESSW rule{};
    rule.grfAccessPermissions = READ_CONTROL | WRITE_DAC;
    rule.grfAccessMode = SET_ACCESS;
    rule.grfInheritance = NO_INHERITANCE;
    rule.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    rule.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    rule.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    PACL acl = nullptr;
    // With no old ACL given, the new DACL holds only this entry, so every other right is denied to
    // everyone, this user included.
    DWORD made = SetEntriesInAclW(1, &rule, nullptr, &acl);
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
    // When building the ACL failed, setting it is skipped and that error is thrown instead.
    status = made == ERROR_SUCCESS ? RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) : LSTATUS(made);
    LocalFree(acl);
    FreeSid(everyone);
    RegCloseKey(key);
    check(status, "lock the Run key");
}

RunKeyLock::~RunKeyLock() {
    HKEY key = nullptr;
    // Opening for WRITE_DAC alone still works under the lock because Everyone keeps that right; if
    // the open fails, the key stays locked and nothing is thrown.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, runKeyPath, 0, WRITE_DAC, &key) != ERROR_SUCCESS) return;
    RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &savedSecurity_[0]);
    RegCloseKey(key);
}

bool RunKeyLock::refusesAccess() {
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, runKeyPath, 0, KEY_READ, &key);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status == ERROR_ACCESS_DENIED;
}

}  // namespace e2e
