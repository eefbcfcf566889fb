// Started through the shell by the shell-open test: records its working directory
// and arguments in the file named by ORVELTA_PROBE_RECORD, then lingers a moment.
#include <windows.h>
#include <shellapi.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t target[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"ORVELTA_PROBE_RECORD", target, MAX_PATH) == 0) return 1;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return 1;
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::wstring record = std::wstring(folder) + L"\n";
    for (int i = 1; i < count; ++i) record += std::wstring(arguments[i]) + L"\n";

    // Leave the working directory before the test sees the record, so it can remove the folder.
    wchar_t own[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::wstring ownFolder = own;
    ownFolder.erase(ownFolder.find_last_of(L'\\') + 1);
    SetCurrentDirectoryW(ownFolder.c_str());

    // Written under a temporary name and renamed, so the test never reads half a record.
    const std::wstring partial = std::wstring(target) + L".part";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, record.data(), static_cast<DWORD>(record.size() * sizeof(wchar_t)), &written,
              nullptr);
    CloseHandle(file);
    MoveFileExW(partial.c_str(), target, MOVEFILE_REPLACE_EXISTING);
    // Lingers, so that a caller waiting for the program would show in the printed figure.
    Sleep(3000);
    return 0;
}
