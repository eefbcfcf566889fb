#pragma once
// The scheduler's launch history, Protokoll.txt in its program folder.
#include <string>
#include <vector>

#include "program_folder.h"

namespace e2e {

// The lines of Protokoll.txt, converted from the ANSI code page; a last line
// without CR LF comes back as "unended: <line>". None when there is no file.
std::vector<std::wstring> historyLines(const ProgramFolder& folder);

}  // namespace e2e
