/*
 * Splits list text into lines on CR LF, LF or a lone CR, and joins lines back with CR LF after
 * each one.
 */
#include "tasks/list/list_text.h"

namespace tasks {

std::vector<std::string> splitListLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF is skipped as one break, so "a\r\nb" gives "a" and "b" with no empty line between;
        // a final break ends the loop because start reaches the size.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string joinListLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    // Two bytes per line for the CR LF, so one reserve covers the whole result.
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
}

}  // namespace tasks
