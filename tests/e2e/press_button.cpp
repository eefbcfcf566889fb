// For the session programs' tests, which watch from outside their Wine prefix:
// waits for a visible top-level window with exactly the given title, writes the
// texts of its static controls to standard output (UTF-8, one per line), then
// presses its button with the given text. Exit code 0 when pressed, 1 when the
// window or the button did not come within the time, 2 for wrong arguments.
// Usage: press_button.exe TITLE BUTTON_TEXT [SECONDS, default 30]
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

struct Search {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK matchTitle(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    if (IsWindowVisible(window) && std::wcscmp(text, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK printStatic(HWND child, LPARAM) {
    wchar_t name[32] = L"";
    GetClassNameW(child, name, 32);
    if (_wcsicmp(name, L"Static") != 0) return TRUE;
    wchar_t text[1024] = L"";
    GetWindowTextW(child, text, 1024);
    char utf8[4096];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (length > 1) {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8, DWORD(length - 1), &written, nullptr);
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "\n", 1, &written, nullptr);
    }
    return TRUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 3) return 2;
    const int seconds = count > 3 ? _wtoi(arguments[3]) : 30;
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(seconds) * 1000;
    Search search{arguments[1], nullptr};
    HWND button = nullptr;
    while (!button && GetTickCount64() < deadline) {
        search.found = nullptr;
        EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&search));
        if (search.found) button = FindWindowExW(search.found, nullptr, L"Button", arguments[2]);
        if (!button) Sleep(50);
    }
    if (!button) return 1;
    EnumChildWindows(search.found, printStatic, 0);
    // Posted: pressing "Jetzt" ends this process with the session before a sent message returns.
    PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
}
