// Program start of logoff.exe: logs the user off, forcing programs to close.
#include <windows.h>

#include "Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return runSessionProgram(L"Logoff", session::logoffFlags);
}
