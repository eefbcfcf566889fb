/*
 * Finds visible file dialogs of a process and drives them through their own controls.
 * waitFileDialog polls the process's top-level dialog-class windows for one that has a file-name
 * field. enterFileName sets that field, reads it back, and only then presses OK. pushButton clicks
 * a button directly, or sends the dialog the WM_COMMAND a click would send when the button is
 * missing. waitOwnedBox polls the same way, but picks a dialog by its owner instead of its field.
 */
#include "file_dialogs.h"

#include <dlgs.h>

#include "wait_until.h"
#include "window_search.h"

namespace e2e {

namespace {

// The file-name field: a combo box with an edit in the explorer layout, a plain edit in older ones.
HWND fileNameField(HWND dialog) {
    // cmb13 is checked first, so the explorer layout wins. When both lookups give null, the window
    // counts as no file dialog in waitFileDialog.
    if (HWND combo = GetDlgItem(dialog, cmb13)) return combo;
    return GetDlgItem(dialog, edt1);
}

void pushButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // Posted, not sent, so the test does not block while the dialog checks the name or closes.
    if (button)
        PostMessageW(button, BM_CLICK, 0, 0);
    else
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

}  // namespace

HWND waitFileDialog(DWORD processId, const std::wstring& title, DWORD timeoutMs) {
    HWND dialog = nullptr;
    waitUntil(
        [&] {
            // An empty title passes nullptr, so any caption matches. The field check keeps out
            // other #32770 windows, such as message boxes.
            for (HWND candidate : topLevelWindows(processId, L"#32770", title.empty() ? nullptr : title.c_str()))
                if (IsWindowVisible(candidate) && fileNameField(candidate)) {
                    dialog = candidate;
                    return true;
                }
            return false;
        },
        timeoutMs);
    // Stays nullptr when the wait runs out.
    return dialog;
}

bool enterFileName(HWND dialog, const std::wstring& path) {
    HWND field = fileNameField(dialog);
    DWORD_PTR ignored = 0;
    // SMTO_ABORTIFHUNG with 5 s keeps a hung dialog from stalling the test. Failure or timeout
    // returns false before OK is pressed.
    if (!field || !SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                                       SMTO_ABORTIFHUNG, 5000, &ignored))
        return false;
    // Reading the text back confirms that the field took the whole path before OK commits it.
    if (windowText(field) != path) return false;
    pushButton(dialog, IDOK);
    return true;
}

void cancelFileDialog(HWND dialog) { pushButton(dialog, IDCANCEL); }

HWND waitOwnedBox(DWORD processId, HWND owner, DWORD timeoutMs) {
    HWND box = nullptr;
    waitUntil(
        [&] {
            for (HWND candidate : topLevelWindows(processId, L"#32770"))
                if (IsWindowVisible(candidate) && GetWindow(candidate, GW_OWNER) == owner) {
                    box = candidate;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return box;
}

}  // namespace e2e
