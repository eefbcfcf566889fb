#include "system/shell_link.h"

#include <windows.h>
#include <shellapi.h>

#include "system/system_error.h"
#include "system/text_encoding.h"

namespace toolkit {

void openAddress(const std::string& address) {
    const std::wstring wide = widen(address);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // No message box of the shell's own: the failure goes to the program's error report.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = wide.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) throwLastError(address);
}

}  // namespace toolkit
