/*
 * Wraps one registry key handle under HKEY_CURRENT_USER, opened with query and set rights by
 * openCurrentUser. The move constructor takes the handle over and nulls the source, so exactly one
 * destructor closes it. Names and data are UTF-8 in the program: they are widened for the W API,
 * and text read back is narrowed. Every failure other than a missing value throws
 * std::runtime_error with a German action text followed by the system's message, through
 * throwSystemError.
 */
#include "system/registry.h"

#include <windows.h>

#include <stdexcept>

#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {
namespace {

// Builds the message head from the past participle of the action: "gelesen" gives "Der
// Registrierungswert 'X' kann nicht gelesen werden".
std::string valueWhat(const std::string& action, const std::string& name) {
    return "Der Registrierungswert '" + name + "' kann nicht " + action + " werden";
}

}  // namespace

RegistryKey RegistryKey::openCurrentUser(const std::string& subKey) {
    HKEY key = nullptr;
    // For an existing key RegCreateKeyExW just opens it; KEY_SET_VALUE also covers deleting
    // values.
    const LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, widen(subKey).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        nullptr);
    if (status != ERROR_SUCCESS) {
        throwSystemError("Der Registrierungsschlüssel 'HKEY_CURRENT_USER\\" + subKey +
                             "' kann nicht geöffnet werden",
                         static_cast<unsigned long>(status));
    }
    return RegistryKey(key);
}

// The source is left null, so its destructor skips RegCloseKey.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept : key_(other.key_) {
    other.key_ = nullptr;
}

RegistryKey::~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
}

// With no type or buffer this only asks for the value; any failure, not only a missing value,
// gives false.
bool RegistryKey::hasValue(const std::string& name) const {
    return RegQueryValueExW(key_, widen(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::optional<std::string> RegistryKey::readString(const std::string& name) const {
    const std::wstring wideName = widen(name);
    // The value may change between asking for its size and reading it: try again then.
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        // The first call asks only for the type and the size in bytes.
        LSTATUS status = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, nullptr, &size);
        if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if (status != ERROR_SUCCESS) {
            throwSystemError(valueWhat("gelesen", name), static_cast<unsigned long>(status));
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            throw std::runtime_error("Der Registrierungswert '" + name + "' ist kein Text");
        }
        // One extra wchar_t of zeros past the reported size, e.g. 10 bytes give 5 + 1 = 6
        // characters.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        // If the value grew since the first call, the read reports ERROR_MORE_DATA and the loop
        // starts over with the new size.
        DWORD got = size;
        status = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(&data[0]), &got);
        if (status == ERROR_MORE_DATA) continue;
        // The value may also have been deleted between the two calls.
        if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if (status != ERROR_SUCCESS) {
            throwSystemError(valueWhat("gelesen", name), static_cast<unsigned long>(status));
        }
        // `got` counts bytes written, e.g. "abc" stored with its NUL is 8 bytes, so 4 characters,
        // and the loop below drops the NUL.
        data.resize(got / sizeof(wchar_t));
        // Stored text need not end with NUL; when it does, the NUL is not part of it.
        while (!data.empty() && data.back() == L'\0') data.pop_back();
        return narrow(data);
    }
}

void RegistryKey::writeString(const std::string& name, const std::string& data) {
    const std::wstring wideData = widen(data);
    // The size includes the terminating NUL of the wide string: "abc" is written as (3 + 1) * 2 =
    // 8 bytes.
    const LSTATUS status = RegSetValueExW(
        key_, widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wideData.c_str()),
        static_cast<DWORD>((wideData.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        throwSystemError(valueWhat("geschrieben", name), static_cast<unsigned long>(status));
    }
}

void RegistryKey::deleteValue(const std::string& name) {
    const LSTATUS status = RegDeleteValueW(key_, widen(name).c_str());
    // A value that is already missing counts as deleted.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        throwSystemError(valueWhat("gelöscht", name), static_cast<unsigned long>(status));
    }
}

}  // namespace toolkit
