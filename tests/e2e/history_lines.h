#pragma once
// The scheduler's launch history, Protokoll.txt in its program folder.
#include <string>
#include <vector>

#include "program_folder.h"

namespace e2e {

// The lines of Protokoll.txt, converted from the ANSI code page; a last line
// without CR LF comes back as "unended: <line>". None when there is no file.
std::vector<std::wstring> historyLines(const ProgramFolder& folder);
// The same without the lines about a started process that ended (" | beendet | "):
// the outcomes of the starts themselves.
std::vector<std::wstring> startLines(const ProgramFolder& folder);
// Whether a line tells of a started process that ended.
bool isEndLine(const std::wstring& line);

}  // namespace e2e
