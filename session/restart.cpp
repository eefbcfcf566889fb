// Program start of restart.exe: restarts the computer, forcing programs to close.
#include <windows.h>

#include "program_start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runSessionProgram(session::restartProgram); }
