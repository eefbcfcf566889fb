/*
 * Swaps the open command of an address scheme under HKEY_LOCAL_MACHINE\Software\Classes for as
 * long as a UrlHandler lives. The constructor first reads the key's default value and then writes
 * the new command or deletes the key. The destructor writes the saved value back, or deletes the
 * key when nothing could be read.
 */
#include "url_handler.h"

#include <windows.h>

#include <stdexcept>

namespace e2e {

namespace {

std::optional<std::wstring> readDefault(const std::wstring& key) {
    wchar_t data[1024];
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(data);
}

void writeDefault(const std::wstring& key, const std::wstring& command) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("e2e: cannot write the address handler");
    RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   DWORD((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

}  // namespace

UrlHandler::UrlHandler(const std::wstring& scheme, const std::optional<std::wstring>& command)
    : commandKey_(L"Software\\Classes\\" + scheme + L"\\shell\\open\\command"), saved_(readDefault(commandKey_)) {
    if (command)
        writeDefault(commandKey_, *command);
    else
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, commandKey_.c_str());
}

UrlHandler::~UrlHandler() {
    if (saved_)
        writeDefault(commandKey_, *saved_);
    else
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, commandKey_.c_str());
}

}  // namespace e2e
