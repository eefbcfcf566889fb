/*
 * Reads and edits ini text in memory, with no file access. forEachIniLine splits the text at each
 * CR or LF, trims each line, and marks whether it opens a section and whether it names the wanted
 * section or key. iniValue and withIniValue both drive it with a lambda that tracks whether the
 * current section matches, and they stop at the first key line inside one. iniInteger builds on
 * iniValue. The views that iniValue returns point into the caller's text, so that text must
 * outlive them.
 */
#include "system/ini_text.h"

namespace toolkit {
namespace {

// Only spaces and tabs count as blanks. A line that is all blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Only ASCII A to Z are folded, so any other byte must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// One line of the text and where it lies: from `begin` to `end`, its break not included.
struct IniLine {
    std::size_t begin = 0, end = 0;
    std::string_view trimmedText;
    bool isSection = false;
    bool namesSection = false;  // a section line naming the section looked for
    bool namesKey = false;      // a key line naming the key looked for
};

// Calls `visit` for each line in order, until it returns false.
template <class Visit>
void forEachIniLine(std::string_view text, std::string_view section, std::string_view key, Visit visit) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        // A CR LF pair gives an empty line between the two breaks. It has no '=' and so matches
        // nothing.
        const std::size_t found = text.find_first_of("\r\n", begin);
        IniLine line;
        line.begin = begin;
        line.end = found == std::string_view::npos ? text.size() : found;
        line.trimmedText = trimmed(text.substr(begin, line.end - begin));
        const std::string_view& content = line.trimmedText;
        // A section line without ']' takes everything after '[' as its name: "[Main" names "Main",
        // and "[ Main ]x" names "Main" too.
        if (!content.empty() && content.front() == '[') {
            const std::size_t close = content.find(']');
            line.isSection = true;
            line.namesSection =
                sameName(trimmed(content.substr(1, close == std::string_view::npos ? content.size() : close - 1)),
                         section);
        } else {
            const std::size_t equals = content.find('=');
            line.namesKey = equals != std::string_view::npos && sameName(trimmed(content.substr(0, equals)), key);
        }
        if (!visit(line)) return;
        begin = found == std::string_view::npos ? text.size() : found + 1;
    }
}

}  // namespace

std::optional<std::string_view> iniValue(std::string_view text, std::string_view section, std::string_view key) {
    bool inSection = false;
    std::optional<std::string_view> result;
    forEachIniLine(text, section, key, [&](const IniLine& line) {
        // Each section line sets inSection again, so a later section of the same name is searched
        // too. A key above every section is never found.
        if (line.isSection) inSection = line.namesSection;
        if (!inSection || !line.namesKey) return true;
        // Quotes are removed only when both ends carry the same one: 'a' gives a, while "a' stays
        // as it is.
        std::string_view value = trimmed(line.trimmedText.substr(line.trimmedText.find('=') + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        result = value;
        return false;
    });
    return result;
}

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false, sectionSeen = false, keyFound = false;
    std::size_t keyBegin = 0, keyEnd = 0;
    std::size_t sectionEnd = 0;  // end of the last line with content in the first such section
    bool inFirstSection = false;
    forEachIniLine(text, section, key, [&](const IniLine& line) {
        if (line.isSection) {
            inSection = line.namesSection;
            inFirstSection = inSection && !sectionSeen;
            sectionSeen = sectionSeen || inSection;
        }
        // The section line itself counts, so an empty section gets the key right after its header.
        // In "[S]\r\na=1\r\n\r\n[T]", setting b inserts "\r\nb=1" after "a=1", ahead of the blank
        // line.
        if (inFirstSection && !line.trimmedText.empty()) sectionEnd = line.end;
        if (!inSection || !line.namesKey) return true;
        keyFound = true;
        keyBegin = line.begin;
        keyEnd = line.end;
        return false;
    });
    std::string result(text);
    // Only the line's content is replaced; its break stays. The key takes the spelling given here.
    if (keyFound) return result.replace(keyBegin, keyEnd - keyBegin, entry);
    if (sectionSeen) return result.insert(sectionEnd, "\r\n" + entry);
    // Adds a break when the text lacks a final one, so the new section starts on a line of its
    // own.
    if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += "\r\n";
    return result + "[" + std::string(section) + "]\r\n" + entry + "\r\n";
}

namespace {

// Leading blanks, a sign, then decimal digits up to the first other character; no digits give 0.
int integerOf(std::string_view value) {
    std::size_t i = value.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    const bool negative = value[i] == '-';
    if (value[i] == '-' || value[i] == '+') ++i;
    unsigned number = 0;
    // Unsigned arithmetic wraps on too many digits rather than being undefined, and 0u - number
    // negates within it.
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) number = number * 10 + unsigned(value[i] - '0');
    return static_cast<int>(negative ? 0u - number : number);
}

}  // namespace

std::optional<int> iniInteger(std::string_view text, std::string_view section, std::string_view key) {
    const std::optional<std::string_view> value = iniValue(text, section, key);
    // "a=" or "a=''" gives none, so the caller's fallback applies, while "a=x" gives 0.
    if (!value || value->empty()) return std::nullopt;
    return integerOf(*value);
}

}  // namespace toolkit
