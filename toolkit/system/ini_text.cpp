#include "system/ini_text.h"

namespace toolkit {
namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string_view> iniValue(std::string_view text, std::string_view section, std::string_view key) {
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            inSection = sameName(trimmed(line.substr(1, close == std::string_view::npos ? line.size() : close - 1)),
                                 section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos || !sameName(trimmed(line.substr(0, equals)), key))
            continue;
        std::string_view value = trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

namespace {

// Leading blanks, a sign, then decimal digits up to the first other character; no digits give 0.
int integerOf(std::string_view value) {
    std::size_t i = value.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    const bool negative = value[i] == '-';
    if (value[i] == '-' || value[i] == '+') ++i;
    unsigned number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) number = number * 10 + unsigned(value[i] - '0');
    return static_cast<int>(negative ? 0u - number : number);
}

}  // namespace

std::optional<int> iniInteger(std::string_view text, std::string_view section, std::string_view key) {
    const std::optional<std::string_view> value = iniValue(text, section, key);
    if (!value || value->empty()) return std::nullopt;
    return integerOf(*value);
}

}  // namespace toolkit
