#pragma once
// The program start the session programs share: read the one parameter, warn
// first where it asks for that, then the "Bitte warten..." window that ends the
// session. A parameter that is no count ends the program with a message and
// without touching the session.
#include "core/session_program.h"

// Exit codes: 0 after a cancelled warning (or when the session ended anyway),
// 1 when a window cannot be created, 2 for a parameter that is no count.
int runSessionProgram(const session::SessionProgram& program);
