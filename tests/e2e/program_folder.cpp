/*
 * Builds a fresh scheduler folder for each test under the temp directory, removes it again, and
 * reads and writes its files whole. The constructor clears any leftover tree of the same name. It
 * then makes the outer folder, the program folder inside it and the probe subfolder, and copies
 * the built scheduler and probe in. The destructor deletes the whole outer tree. Failures in setup
 * or writing throw a runtime_error that carries the Windows error code.
 */
#include "program_folder.h"

#include <windows.h>

#include <stdexcept>

#include "build_files.h"
#include "probe_log.h"
#include "wide_text.h"

namespace e2e {

namespace {

// Reports GetLastError as the call whose result is passed in left it.
void check(bool ok, const std::wstring& what) {
    if (!ok)
        throw std::runtime_error("e2e: " + toUtf8(what) + " failed, error " + std::to_string(GetLastError()));
}

void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(path);
            } else {
                // Attributes are reset first because DeleteFileW refuses read-only files, and
                // setReadOnly leaves such files behind.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    // Runs once the contents are gone; on a folder that does not exist every call just fails, so
    // nothing is thrown.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

// Opens with read, write and delete sharing so that a file still held open elsewhere can be read,
// then reads 4096-byte chunks until a read fails or returns nothing.
std::optional<std::string> readFileBytes(const std::wstring& path) {
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(handle);
    return bytes;
}

ProgramFolder::ProgramFolder() {
    // The process id plus this counter keeps folders apart, e.g. orvelta-e2e-1234-2 for the second
    // folder made in process 1234.
    static int serial = 0;
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    outside_ = std::wstring(temp, length) + L"orvelta-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(++serial);
    path_ = outside_ + L"\\Programm\\";
    // A leftover from an earlier process with the same id is cleared so the CreateDirectoryW calls
    // below do not fail on an existing folder.
    removeTree(outside_);
    check(CreateDirectoryW(outside_.c_str(), nullptr), L"CreateDirectory " + outside_);
    check(CreateDirectoryW(path_.c_str(), nullptr), L"CreateDirectory " + path_);
    check(CreateDirectoryW(probeFolder().c_str(), nullptr), L"CreateDirectory " + probeFolder());
    check(CopyFileW(schedulerExe().c_str(), scheduler().c_str(), FALSE), L"copy " + schedulerExe());
    check(CopyFileW(probeExe().c_str(), probe().c_str(), FALSE), L"copy " + probeExe());
}

ProgramFolder::~ProgramFolder() { removeTree(outside_); }

std::wstring ProgramFolder::probeLog() const { return probeFolder() + L"\\" + probeLogName; }

std::string listFileBytes(const std::vector<std::wstring>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += toAnsi(line) + "\r\n";
    return bytes;
}

void ProgramFolder::writeList(const std::vector<std::wstring>& lines) const {
    writeBytes(L"Aufgabenliste.txt", listFileBytes(lines));
}

void ProgramFolder::writeBytes(const std::wstring& name, const std::string& bytes) const {
    writeFile(file(name), bytes);
}

void ProgramFolder::writeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    check(handle != INVALID_HANDLE_VALUE, L"create " + path);
    DWORD written = 0;
    BOOL ok = WriteFile(handle, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(handle);
    check(ok && written == bytes.size(), L"write " + path);
}

void ProgramFolder::setReadOnly(const std::wstring& name) const {
    check(SetFileAttributesW(file(name).c_str(), FILE_ATTRIBUTE_READONLY), L"read-only " + file(name));
}

}  // namespace e2e
