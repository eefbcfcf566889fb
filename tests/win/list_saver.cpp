// Killed at a random moment by the killed-save test: saves the task list named
// by its first argument over and over, version a and version b in turn, after
// setting the event named by its second argument.
#include <windows.h>
#include <shellapi.h>

#include "saved_versions.h"
#include "platform/list_files.h"
#include "system/files.h"
#include "system/text_encoding.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 3) return 1;
    const std::string path = toolkit::narrow(arguments[1]);
    const std::vector<std::string> versions[] = {wintest::savedVersion('a'), wintest::savedVersion('b')};
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, arguments[2]);
    if (ready == nullptr) return 1;
    SetEvent(ready);
    for (unsigned round = 0;; ++round) platform::writeListLines(path, versions[round % 2]);
}
