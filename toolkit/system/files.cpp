#include "system/files.h"

#include <windows.h>

#include <string_view>

#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {
namespace {

// Closes a file handle on every way out of a function.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { close(); }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    bool close() {
        if (!valid()) return true;
        const BOOL ok = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return ok != FALSE;
    }

private:
    HANDLE handle_;
};

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// Shared for reading, writing and deleting: a program that keeps the file open
// for writing does not lock it, and a save replaces a file by renaming, so a
// reader never sees half of one.
std::string readWholeFile(const std::string& path) {
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string what = "Die Datei " + quoted(path) + " kann nicht gelesen werden";
    if (!file.valid()) throwLastError(what);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) throwLastError(what);
    if (static_cast<unsigned long long>(size.QuadPart) > std::string().max_size()) {
        throwSystemError(what, ERROR_NOT_ENOUGH_MEMORY);
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!ReadFile(file.get(), &bytes[done], chunk, &got, nullptr)) throwLastError(what);
        if (got == 0) break;  // the file shrank while we read it
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

std::wstring folderOf(const std::wstring& path) {
    const std::size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

// The file a save writes before it becomes `target`: beside it, so the final
// rename stays on one volume. It is never read as the list. Throws with `what`
// when the folder cannot take it.
std::wstring createTemporaryBeside(const std::wstring& target, TemporaryName naming,
                                   const std::string& what) {
    if (naming == TemporaryName::Unique) {
        const std::wstring folder = folderOf(target);
        wchar_t name[MAX_PATH];
        // Created empty under a name no other file has.
        if (!GetTempFileNameW(folder.empty() ? L"." : folder.c_str(), L"orv", 0, name)) throwLastError(what);
        return name;
    }
    // Always of the same name, so that one left by a save that was killed half-way
    // is reused by the next save instead of piling up. One left hidden or read-only
    // by another tool would refuse the write (Windows) or hand its attributes on to
    // the saved file (Wine): it is made a plain file first.
    std::wstring name = target + L".tmp";
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);  // fails when there is none, as it should
    FileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throwLastError(what);
    return name;
}

// Lets `fill` write the whole new content into a temporary file and then puts that
// file in the place of `target` in one step, so a failure or crash leaves the old
// file or the new one, never a part. The temporary file does not outlive a failure.
// `fill` returns ERROR_SUCCESS or the system's error code.
template <typename Fill>
void replaceFile(const std::string& target, TemporaryName naming, const std::string& what, const Fill& fill) {
    refuseReadOnlyFile(target, what);
    const std::wstring wideTarget = widen(target);
    const std::wstring temporary = createTemporaryBeside(wideTarget, naming, what);
    DWORD error = fill(temporary);
    if (error == ERROR_SUCCESS &&
        !MoveFileExW(temporary.c_str(), wideTarget.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        DeleteFileW(temporary.c_str());
        throwSystemError(what, error);
    }
}

DWORD writeWholeFile(const std::wstring& path, const std::string& bytes) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return GetLastError();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr)) {
            return GetLastError();
        }
        done += written;
    }
    // The data must be on the disk before the rename makes it the list.
    if (!FlushFileBuffers(file.get())) return GetLastError();
    if (!file.close()) return GetLastError();
    return ERROR_SUCCESS;
}

}  // namespace

std::string programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) throwLastError("Der Programmordner kann nicht bestimmt werden");
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // truncated: a long path
    }
    return narrow(folderOf(path));
}

bool fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void refuseReadOnlyFile(const std::string& path, const std::string& what) {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throwSystemError(what, ERROR_ACCESS_DENIED);
    }
}

std::string readAnsiText(const std::string& path) { return utf8FromAnsi(readWholeFile(path)); }

std::string readFileBytes(const std::string& path) { return readWholeFile(path); }

void writeAnsiText(const std::string& path, const std::string& text, TemporaryName temporary) {
    writeFileBytes(path, ansiFromUtf8(text), "Die Datei " + quoted(path) + " kann nicht gespeichert werden",
                   temporary);
}

void writeFileBytes(const std::string& path, const std::string& bytes, const std::string& what,
                    TemporaryName temporary) {
    replaceFile(path, temporary, what,
                [&bytes](const std::wstring& temporary) { return writeWholeFile(temporary, bytes); });
}

void copyFileOver(const std::string& from, const std::string& to) {
    const std::wstring source = widen(from);
    replaceFile(to, TemporaryName::Reused, "Die Datei " + quoted(from) + " kann nicht nach " + quoted(to) +
                        " kopiert werden",
                [&source](const std::wstring& temporary) -> DWORD {
                    if (!CopyFileW(source.c_str(), temporary.c_str(), FALSE)) return GetLastError();
                    return ERROR_SUCCESS;
                });
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &attributes)) return std::nullopt;
    return (std::uint64_t(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
}

void moveFileOver(const std::string& from, const std::string& to) {
    const std::string what = "Die Datei " + quoted(from) + " kann nicht nach " + quoted(to) + " verschoben werden";
    refuseReadOnlyFile(to, what);
    if (!MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING)) throwLastError(what);
}

void appendBytes(const std::string& path, std::string_view bytes) {
    const std::string what = "Die Datei " + quoted(path) + " kann nicht geschrieben werden";
    refuseReadOnlyFile(path, what);
    FileHandle file(CreateFileW(widen(path).c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throwLastError(what);
    if (bytes.size() > MAXDWORD) throwSystemError(what, ERROR_ARITHMETIC_OVERFLOW);
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        throwLastError(what);
    if (written != bytes.size()) throwSystemError(what, ERROR_WRITE_FAULT);
    if (!file.close()) throwLastError(what);
}

}  // namespace toolkit
