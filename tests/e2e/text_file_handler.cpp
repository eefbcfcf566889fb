/*
 * Makes the shell open .txt files with the probe for as long as a ProbeOpensTextFiles lives. The
 * constructor saves the extension's current default class, then points it at OrveltaProbeText,
 * whose open command runs the probe with the file's path. The destructor removes that class and
 * then restores the saved default, or deletes the extension key if it had none.
 */
#include "text_file_handler.h"

namespace e2e {

namespace {

bool readDefault(const wchar_t* path, std::wstring& value) {
    wchar_t buffer[256] = {};
    // The byte size leaves out one character, so the zeroed buffer always keeps a terminating
    // zero.
    DWORD size = sizeof buffer - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CLASSES_ROOT, path, nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    value = buffer;
    return true;
}

void setDefault(const wchar_t* path, const std::wstring& value) {
    RegSetKeyValueW(HKEY_CLASSES_ROOT, path, nullptr, REG_SZ, value.c_str(), DWORD((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

ProbeOpensTextFiles::ProbeOpensTextFiles(const std::wstring& probe) {
    hadTxt_ = readDefault(L".txt", previous_);
    setDefault(L".txt", L"OrveltaProbeText");
    setDefault(L"OrveltaProbeText\\shell\\open\\command", L"\"" + probe + L"\" \"%1\"");
}

ProbeOpensTextFiles::~ProbeOpensTextFiles() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"OrveltaProbeText");
    if (hadTxt_)
        setDefault(L".txt", previous_);
    else
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".txt");
}

}  // namespace e2e
