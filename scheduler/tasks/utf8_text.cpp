/*
 * Counts and cuts UTF-8 text by character, treating every byte that is not of the form 10xxxxxx as
 * the start of a character.
 */
#include "utf8_text.h"

namespace tasks {

namespace {
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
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
        // The cut falls at the start of character count+1, so the last kept character keeps its
        // continuation bytes.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace tasks
