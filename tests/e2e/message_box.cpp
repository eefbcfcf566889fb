#include "message_box.h"

#include "wait_until.h"
#include "window_search.h"

namespace e2e {

namespace {

constexpr wchar_t dialogClass[] = L"#32770";

struct TextSearch {
    std::wstring text;
};

BOOL CALLBACK readStatic(HWND child, LPARAM lParam) {
    wchar_t name[64];
    if (!GetClassNameW(child, name, 64) || lstrcmpiW(name, L"Static") != 0) return TRUE;
    std::wstring text = windowText(child);
    if (text.empty()) return TRUE;  // the icon's static
    reinterpret_cast<TextSearch*>(lParam)->text = text;
    return FALSE;
}

}  // namespace

HWND waitMessageBox(DWORD processId, const std::wstring& caption, DWORD timeoutMs) {
    HWND box = nullptr;
    waitUntil(
        [&] {
            auto found = topLevelWindows(processId, dialogClass, caption.c_str());
            box = found.empty() ? nullptr : found.front();
            return box && IsWindowVisible(box);
        },
        timeoutMs);
    return box && IsWindowVisible(box) ? box : nullptr;
}

HWND openMessageBox(DWORD processId) {
    for (HWND box : topLevelWindows(processId, dialogClass))
        if (IsWindowVisible(box)) return box;
    return nullptr;
}

std::wstring messageBoxText(HWND box) {
    TextSearch search;
    EnumChildWindows(box, readStatic, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

void answerMessageBox(HWND box, int button) {
    // Posted: the box ends its modal loop and the scheduler carries on with the
    // handler that asked, which may itself open the next box.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace e2e
