// Program start of poweroff.exe: shuts the computer down and switches it off, forcing programs to close.
#include <windows.h>

#include "program_start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runSessionProgram(session::poweroffProgram); }
