/*
 * Shows the system's open and save dialogs from one FileDialogArgs. runDialog turns the title,
 * filter and default extension into the wide forms the dialog wants, puts the proposed name into a
 * large zeroed buffer, and calls GetOpenFileNameW or GetSaveFileNameW. With a canClose callback, a
 * hook asks the callback when the user confirms a file and keeps the dialog open on false. A
 * cancel gives nothing, a dialog failure throws, and otherwise the chosen path comes back.
 */
#include "file_dialog.h"

#include <commdlg.h>

#include <stdexcept>
#include <vector>

#include "system/text_encoding.h"

namespace toolkit {
namespace {

// "a|b|c|d" becomes "a\0b\0c\0d\0\0" as the dialog wants it.
std::wstring dialogFilter(const std::string& filter) {
    if (filter.empty()) return {};
    std::wstring result = widen(filter);
    for (wchar_t& c : result) {
        if (c == L'|') c = L'\0';
    }
    // Example: "Text|*.txt" becomes Text, zero, *.txt, zero, zero; the first added zero ends the
    // last pattern, the second ends the list.
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

std::wstring extensionOnly(const std::string& extension) {
    std::string text = extension;
    // rfind at position 0 tests for a prefix: "*.txt" loses "*." and ".txt" loses ".", so both
    // give "txt".
    if (text.rfind("*.", 0) == 0) text.erase(0, 2);
    if (text.rfind('.', 0) == 0) text.erase(0, 1);
    return widen(text);
}

UINT_PTR CALLBACK canCloseHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    // For an explorer-style hook, WM_INITDIALOG's lParam is the OPENFILENAMEW; it is kept in the
    // window data to reach args on CDN_FILEOK.
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
        return 0;
    }
    if (message != WM_NOTIFY) return 0;
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (notify->hdr.code != CDN_FILEOK) return 0;
    const auto* box = reinterpret_cast<const OPENFILENAMEW*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
    const auto* args = reinterpret_cast<const FileDialogArgs*>(box->lCustData);
    bool accept = true;
    try {
        accept = args->canClose(narrow(notify->lpOFN->lpstrFile));
    } catch (const std::exception& error) {
        MessageBoxW(dialog, widen(error.what()).c_str(), nullptr, MB_OK | MB_ICONERROR);
        accept = false;
    }
    // For CDN_FILEOK a nonzero DWLP_MSGRESULT refuses the file and keeps the dialog open.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, accept ? 0 : 1);
    return accept ? 0 : 1;
}

std::optional<std::string> runDialog(HWND owner, const FileDialogArgs& args, bool save) {
    const std::wstring title = widen(args.title);
    const std::wstring filter = dialogFilter(args.filter);
    const std::wstring extension = extensionOnly(args.defaultExtension);
    // copy takes at most one character less than the buffer, so the zero-filled vector always ends
    // in a terminator.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring proposed = widen(args.fileName);
    proposed.copy(file.data(), file.size() - 1);

    OPENFILENAMEW box{};
    box.lStructSize = sizeof(box);
    box.hwndOwner = owner;
    box.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    box.lpstrFile = file.data();
    box.nMaxFile = static_cast<DWORD>(file.size());
    box.lpstrTitle = title.empty() ? nullptr : title.c_str();
    box.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    box.Flags = args.flags | OFN_EXPLORER;
    if (args.canClose) {
        box.Flags |= OFN_ENABLEHOOK;
        box.lpfnHook = &canCloseHook;
        // args stays valid for the hook because both dialog calls return only once the dialog has
        // closed.
        box.lCustData = reinterpret_cast<LPARAM>(&args);
    }
    const BOOL chosen = save ? GetSaveFileNameW(&box) : GetOpenFileNameW(&box);
    if (!chosen) {
        // Zero means the user cancelled; any other code is a failure.
        const DWORD failure = CommDlgExtendedError();
        if (failure != 0) {
            throw std::runtime_error("Der Dateidialog konnte nicht angezeigt werden (Fehler " +
                                     std::to_string(failure) + ")");
        }
        return std::nullopt;
    }
    return narrow(file.data());
}

}  // namespace

std::optional<std::string> openFileDialog(HWND owner, const FileDialogArgs& args) {
    return runDialog(owner, args, false);
}

std::optional<std::string> saveFileDialog(HWND owner, const FileDialogArgs& args) {
    return runDialog(owner, args, true);
}

}  // namespace toolkit
