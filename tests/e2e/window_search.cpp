/*
 * EnumWindows walks every top-level window, and visit keeps those that match a process id (0 for
 * any), an exact class name and, when one is given, an exact caption. visit always returns TRUE,
 * so the walk never stops early.
 */
#include "window_search.h"

namespace e2e {

namespace {

struct Search {
    DWORD processId;  // 0: any process
    const wchar_t* className;
    const wchar_t* caption;
    std::vector<HWND> found;
};

BOOL CALLBACK visit(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search.processId && owner != search.processId) return TRUE;
    wchar_t name[256];
    if (!GetClassNameW(window, name, 256) || std::wstring(name) != search.className) return TRUE;
    if (search.caption && windowText(window) != search.caption) return TRUE;
    search.found.push_back(window);
    return TRUE;
}

std::vector<HWND> enumerate(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    Search search{processId, className, caption, {}};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

std::vector<HWND> topLevelWindows(DWORD processId, const wchar_t* className, const wchar_t* caption) {
    return enumerate(processId, className, caption);
}

std::vector<HWND> topLevelWindowsOfClass(const wchar_t* className) { return enumerate(0, className, nullptr); }

std::wstring windowText(HWND window) {
    wchar_t text[1024];
    DWORD_PTR length = 0;
    // SMTO_ABORTIFHUNG and the five-second limit make a hung window give empty text instead of
    // blocking. length is the character count WM_GETTEXT returns, at most 1023 since the buffer
    // holds 1024 with the terminator.
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                             &length))
        return {};
    return std::wstring(text, length);
}

}  // namespace e2e
