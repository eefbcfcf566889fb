// Program start of restart.exe: restarts the computer, forcing programs to close.
#include <windows.h>

#include "Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return runSessionProgram(L"Reboot", session::restartFlags);
}
