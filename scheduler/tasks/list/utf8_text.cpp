/*
 * Counts and cuts UTF-8 text by its lead bytes, skipping continuation bytes, and compares byte
 * strings with only A-Z folded to lowercase.
 */
#include "tasks/list/utf8_text.h"

namespace tasks {

namespace {
// Continuation bytes have the form 10xxxxxx: masking the top two bits and comparing with 0x80
// finds them.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char byte : text) count += isContinuation(byte) ? 0 : 1;
    return count;
}

std::string_view leadingCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        // The cut falls before the lead byte of the character after the last one wanted, so no
        // multibyte character is split: with count 1, "äb" gives "ä", two bytes.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

}  // namespace tasks
