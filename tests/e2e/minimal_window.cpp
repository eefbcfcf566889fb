// The start-up reference for the figures: registers a class, shows one window
// and runs the message loop, nothing else. Built with VISUAL_STYLES it also
// starts the common controls the way the scheduler does. With /timer it also
// runs a one-second timer: the idle reference for a once-a-second check. With the
// environment variable ORVELTA_LIST_LINES=N it shows a list box of N task lines, filled
// as the scheduler fills its own: the reference for a start-up with a long list.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#ifdef VISUAL_STYLES
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
#ifdef VISUAL_STYLES
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"MinimalWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"MinimalWindow", L"Minimal window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                CW_USEDEFAULT, CW_USEDEFAULT, 441, 400, nullptr, nullptr, instance, nullptr);
    char lines[16] = "";
    if (GetEnvironmentVariableA("ORVELTA_LIST_LINES", lines, sizeof lines) && std::atoi(lines) > 0) {
        HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                                    WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT |
                                        WS_VSCROLL | WS_TABSTOP,
                                    16, 155, 393, 153, window, nullptr, instance, nullptr);
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        for (int line = 0, count = std::atoi(lines); line < count; ++line) {
            const std::wstring text = L"C:\\Werkzeuge\\Aufgabe" + std::to_wstring(line) + L".exe > 22:15 Uhr > 01.01.2000";
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    }
    ShowWindow(window, show);
    if (std::strstr(GetCommandLineA(), "/timer")) SetTimer(window, 1, 1000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
