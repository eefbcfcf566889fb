/*
 * Makes a folder and the files directly in it immutable under Wine for as long as an
 * ImmutableFolder lives. The constructor collects the paths and converts each to its Unix form. It
 * then runs chattr +i through start.exe and waits until holds sees a write refused. The destructor
 * runs chattr -i and waits until writes succeed again. Both waits end after 15 s whether or not
 * the attribute changed.
 */
#include "immutable_folder.h"

#include <windows.h>

#include "wait_until.h"

namespace e2e {
namespace {

// The converter is looked up at run time, so outside Wine this returns an empty string. Its buffer
// is released with HeapFree on the process heap.
std::string unixPath(const std::wstring& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    char* converted = toUnix(path.c_str());
    if (!converted) return {};
    std::string result = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

// Runs /usr/bin/chattr with `flag` on the paths and waits for it.
void chattr(const char* flag, const std::vector<std::string>& paths) {
    std::string command = "start.exe /wait /unix /usr/bin/chattr ";
    command += flag;
    for (const std::string& path : paths) command += " \"" + path + "\"";
    std::wstring wide(command.begin(), command.end());  // the paths are ASCII
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // A failed start or a run past 60 s is not reported here. The callers' waits on holds show
    // whether the attribute took effect.
    if (!CreateProcessW(nullptr, &wide[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return;
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace

ImmutableFolder::ImmutableFolder(const std::wstring& folder) : folder_(folder) {
    std::vector<std::wstring> paths = {folder};
    WIN32_FIND_DATAW found;
    // The folder is joined to "*" and to file names without a separator, so it must end in a
    // backslash.
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) paths.push_back(folder + found.cFileName);
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    for (const std::wstring& path : paths) {
        const std::string converted = unixPath(path);
        // Paths that convert to nothing, or that contain a quote, are dropped, because chattr's
        // command line wraps each path in quotes.
        if (!converted.empty() && converted.find('"') == std::string::npos) unixPaths_.push_back(converted);
    }
    chattr("+i", unixPaths_);
    // A Unix program started by "start /unix" may still run when start returns.
    waitUntil([&] { return holds(); }, 15000, 50);
}

ImmutableFolder::~ImmutableFolder() {
    chattr("-i", unixPaths_);
    waitUntil([&] { return !holds(); }, 15000, 50);
}

bool ImmutableFolder::holds() const {
    const std::wstring trial = folder_ + L"probe-of-write-access.tmp";
    // Any failure to create the file counts as the folder holding, whatever its cause. That
    // includes a trial file left over from before.
    HANDLE file = CreateFileW(trial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    CloseHandle(file);
    // The trial file is removed at once, so a false answer leaves the folder as it was.
    DeleteFileW(trial.c_str());
    return false;
}

}  // namespace e2e
