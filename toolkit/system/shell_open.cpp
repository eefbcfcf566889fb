#include "system/shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include "system/text_encoding.h"

namespace toolkit {

void shellOpen(HWND owner, const std::string& file, const std::string& parameters,
               const std::string& directory, int showCommand) {
    const std::wstring wideFile = widen(file);
    const std::wstring wideParameters = widen(parameters);
    const std::wstring wideDirectory = widen(directory);
    ShellExecuteW(owner, L"open", wideFile.c_str(),
                  wideParameters.empty() ? nullptr : wideParameters.c_str(),
                  wideDirectory.empty() ? nullptr : wideDirectory.c_str(), showCommand);
}

void ShellOpener::open(const std::string& file, const std::string& parameters,
                       const std::string& directory) {
    shellOpen(owner_, file, parameters, directory, SW_SHOW);
}

}  // namespace toolkit
