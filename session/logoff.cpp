// Program start of logoff.exe: logs the user off, forcing programs to close.
#include <windows.h>

#include "program_start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runSessionProgram(session::logoffProgram); }
