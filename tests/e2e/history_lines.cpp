/*
 * Splits Protokoll.txt into lines at CR LF after converting it from the ANSI code page. startLines
 * drops the end lines that isEndLine recognises.
 */
#include "history_lines.h"

#include "wide_text.h"

namespace e2e {

std::vector<std::wstring> historyLines(const ProgramFolder& folder) {
    const std::wstring text = fromAnsi(folder.readBytes(L"Protokoll.txt").value_or(""));
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // Each CR LF found ends one line, and start moves past it. For "a\r\nb", the loop yields "a"
    // and leaves start at 3, so "b" comes back unended.
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(L"unended: " + text.substr(start));
    return lines;
}

bool isEndLine(const std::wstring& line) { return line.find(L" | beendet | Code ") != std::wstring::npos; }

std::vector<std::wstring> startLines(const ProgramFolder& folder) {
    std::vector<std::wstring> lines;
    for (std::wstring& line : historyLines(folder))
        if (!isEndLine(line)) lines.push_back(std::move(line));
    return lines;
}

}  // namespace e2e
