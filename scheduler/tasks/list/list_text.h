#pragma once
// The list file as text: one task per line, every line ended by CR LF on
// writing; CR LF, LF or a lone CR all end a line on reading.
#include <string>
#include <string_view>
#include <vector>

namespace tasks {

// A final line end adds no empty last line; empty lines in between are kept.
std::vector<std::string> splitListLines(std::string_view text);

std::string joinListLines(const std::vector<std::string>& lines);

}  // namespace tasks
