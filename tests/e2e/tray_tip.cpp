/*
 * Collects the texts of the tooltip windows that belong to the taskbar's process. A tooltip
 * message carries a pointer that the tooltip dereferences in its own process, so each query uses
 * memory allocated in the shell. A TTTOOLINFOW and an empty string are written there,
 * TTM_ENUMTOOLSW fills them in, and the text is read back. Tooltips with no first tool, or with
 * empty text, are left out.
 */
#include "tray_tip.h"

#include <commctrl.h>

#include "window_search.h"

namespace e2e {

namespace {

// Memory in the shell's process, where a tooltip can write what it is asked for.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, SIZE_T size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    BYTE* address() const { return static_cast<BYTE*>(address_); }

private:
    HANDLE process_;
    void* address_;
};

constexpr int textRoom = 1024;  // characters; a tip holds 128

// The text of the first tool of a tooltip window of `process`.
std::wstring tooltipText(HANDLE process, HWND tooltip) {
    // One allocation holds the structure, followed by room for textRoom characters that lpszText
    // points into.
    RemoteBuffer remote(process, sizeof(TTTOOLINFOW) + textRoom * sizeof(wchar_t));
    if (!remote.address()) return {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.lpszText = reinterpret_cast<wchar_t*>(remote.address() + sizeof info);
    const wchar_t none = 0;
    SIZE_T moved = 0;
    if (!WriteProcessMemory(process, remote.address(), &info, sizeof info, &moved) ||
        !WriteProcessMemory(process, info.lpszText, &none, sizeof none, &moved))
        return {};
    DWORD_PTR found = 0;
    // A hung shell aborts the call, and so does one that takes more than five seconds. found stays
    // zero when the tooltip has no tool at index 0.
    if (!SendMessageTimeoutW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(remote.address()), SMTO_ABORTIFHUNG,
                             5000, &found) ||
        !found)
        return {};
    std::wstring text(textRoom, L'\0');
    if (!ReadProcessMemory(process, info.lpszText, &text[0], textRoom * sizeof(wchar_t), &moved)) return {};
    // Cuts the text at its first zero, or keeps all textRoom characters if there is none.
    text.resize(wcsnlen(text.c_str(), textRoom));
    return text;
}

}  // namespace

std::vector<std::wstring> notificationAreaTips() {
    std::vector<std::wstring> tips;
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    DWORD shell = 0;
    if (!tray || !GetWindowThreadProcessId(tray, &shell)) return tips;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, shell);
    if (!process) return tips;
    for (HWND tooltip : topLevelWindows(shell, TOOLTIPS_CLASSW)) {
        std::wstring text = tooltipText(process, tooltip);
        if (!text.empty()) tips.push_back(text);
    }
    CloseHandle(process);
    return tips;
}

}  // namespace e2e
