#pragma once
// The system's open and save file dialogs.
#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <optional>
#include <string>

namespace toolkit {

struct FileDialogArgs {
    std::string title;
    // Pairs of description and pattern separated by '|': "Aufgabenliste|*.txt". Empty: all files.
    std::string filter;
    std::string fileName;          // proposed file name
    std::string defaultExtension;  // "txt" or "*.txt"
    DWORD flags = OFN_EXPLORER;    // OFN_* flags, e.g. OFN_FILEMUSTEXIST | OFN_HIDEREADONLY
    // Asked before the dialog accepts a chosen file; false keeps the dialog open.
    std::function<bool(const std::string& path)> canClose;
};

// The chosen full file name, or nothing when the user cancelled.
std::optional<std::string> openFileDialog(HWND owner, const FileDialogArgs& args);
std::optional<std::string> saveFileDialog(HWND owner, const FileDialogArgs& args);

}  // namespace toolkit
