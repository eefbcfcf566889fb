/*
 * Creates uniquely named scratch folders under the temporary folder and gives tests raw byte
 * reads, byte writes and attribute changes on their files. TestFolder keeps its path as UTF-8 with
 * a trailing backslash, so file names are joined by plain concatenation. The destructor lists the
 * folder, deletes each file and then removes the folder.
 */
#include "test_folder.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "system/text_encoding.h"

namespace wintest {

using toolkit::narrow;
using toolkit::widen;

TestFolder::TestFolder() {
    wchar_t temp[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, temp) == 0) throw std::runtime_error("GetTempPathW failed");
    // Shared by every TestFolder in the process. Together with the process id it makes names
    // differ across folders and across processes.
    static unsigned counter = 0;
    for (;;) {
        std::wstring candidate = std::wstring(temp) + L"orvelta-test-" +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(++counter);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            // The trailing backslash lets file() and fileNames() append a name or "*" directly.
            path_ = narrow(candidate) + "\\";
            return;
        }
        // Only a name already taken leads to the next counter value, for example one left over
        // from an earlier run with the same process id. Any other failure throws.
        if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("CreateDirectoryW failed");
    }
}

TestFolder::~TestFolder() {
    for (const std::string& name : fileNames()) {
        const std::wstring file = widen(path_ + name);
        // Clears the read-only attribute that setReadOnly may have set, since DeleteFileW refuses
        // read-only files. Failures here are not reported.
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
    }
    // Succeeds only when the folder is empty.
    RemoveDirectoryW(widen(path_).c_str());
}

std::vector<std::string> TestFolder::fileNames() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    // The pattern "*" matches every entry, including "." and "..", which are skipped below. A
    // folder that cannot be searched gives an empty list.
    HANDLE search = FindFirstFileW(widen(path_ + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(narrow(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorted, so tests can compare against a fixed list whatever order the file system reports.
    std::sort(names.begin(), names.end());
    return names;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // The handle is closed before either failure throws. A short write also counts as failure.
    if (!ok || written != bytes.size()) throw std::runtime_error("cannot write " + path);
}

std::string readBytes(const std::string& path) {
    HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void setReadOnly(const std::string& path, bool readOnly) {
    // Setting the attribute replaces all others. Passing false resets the file to
    // FILE_ATTRIBUTE_NORMAL.
    if (!SetFileAttributesW(widen(path).c_str(),
                            readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL)) {
        throw std::runtime_error("cannot change attributes of " + path);
    }
}

}  // namespace wintest
