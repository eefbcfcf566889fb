#include "system/text_encoding.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

#include "system/system_error.h"

namespace toolkit {
namespace {

int checkedLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) {
        throw std::runtime_error("Der Text ist zu lang für eine Umwandlung.");
    }
    return static_cast<int>(size);
}

bool isAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::wstring toUtf16(UINT codePage, DWORD flags, std::string_view text) {
    if (text.empty()) return {};
    const int inLength = checkedLength(text.size());
    const int outLength = MultiByteToWideChar(codePage, flags, text.data(), inLength, nullptr, 0);
    if (outLength == 0) throwLastError("Text kann nicht umgewandelt werden");
    std::wstring result(static_cast<std::size_t>(outLength), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), inLength, &result[0], outLength);
    return result;
}

// `usedDefault` is non-null only for code pages that support it (not UTF-8).
std::string fromUtf16(UINT codePage, DWORD flags, std::wstring_view text, BOOL* usedDefault) {
    if (text.empty()) return {};
    const int inLength = checkedLength(text.size());
    const int outLength = WideCharToMultiByte(codePage, flags, text.data(), inLength, nullptr, 0,
                                              nullptr, usedDefault);
    if (outLength == 0) throwLastError("Text kann nicht umgewandelt werden");
    std::string result(static_cast<std::size_t>(outLength), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), inLength, &result[0], outLength, nullptr,
                        nullptr);
    return result;
}

}  // namespace

std::wstring widen(std::string_view utf8) {
    // Text inside the program is always valid UTF-8; anything else is a fault worth reporting.
    return toUtf16(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
}

std::string narrow(std::wstring_view utf16) {
    return fromUtf16(CP_UTF8, 0, utf16, nullptr);
}

std::string utf8FromAnsi(std::string_view ansi) {
    // Pure ASCII is the same in both; this keeps a million-line list cheap to read.
    if (isAscii(ansi)) return std::string(ansi);
    // Every byte maps to some character in the ANSI code pages, so no strict flag here.
    return narrow(toUtf16(CP_ACP, 0, ansi));
}

std::string ansiFromUtf8(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    const std::wstring wide = widen(utf8);
    if (GetACP() == CP_UTF8) return narrow(wide);
    // A character the code page cannot hold would be saved as '?' and the task
    // would no longer name its file: refuse instead of saving a wrong path.
    BOOL usedDefault = FALSE;
    std::string ansi = fromUtf16(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, &usedDefault);
    if (usedDefault) {
        throw std::runtime_error("'" + std::string(utf8) +
                                 "' enthält Zeichen, die im ANSI-Zeichensatz des Systems "
                                 "nicht gespeichert werden können.");
    }
    return ansi;
}

std::string ansiFromUtf8Lossy(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    const std::wstring wide = toUtf16(CP_UTF8, 0, utf8);
    if (GetACP() == CP_UTF8) return narrow(wide);
    // No best fit: "Ł" written as "L" would read as another name; "?" reads as a gap.
    return fromUtf16(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, nullptr);
}

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LeMark[] = "\xFF\xFE";

bool startsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

TextEncoding encodingOf(std::string_view bytes) {
    if (startsWith(bytes, kUtf8Mark)) return TextEncoding::Utf8WithMark;
    if (startsWith(bytes, kUtf16LeMark)) return TextEncoding::Utf16LeWithMark;
    return TextEncoding::Ansi;
}

std::string utf8FromFileBytes(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return std::string(bytes.substr(sizeof kUtf8Mark - 1));
    case TextEncoding::Utf16LeWithMark: {
        bytes.remove_prefix(sizeof kUtf16LeMark - 1);
        std::wstring wide(bytes.size() / 2, L'\0');  // a last odd byte is no character
        for (std::size_t i = 0; i < wide.size(); ++i)
            wide[i] = wchar_t(static_cast<unsigned char>(bytes[2 * i]) |
                              static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        return narrow(wide);
    }
    case TextEncoding::Ansi:
        break;
    }
    return utf8FromAnsi(bytes);
}

std::string fileBytesFromUtf8(std::string_view utf8, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return kUtf8Mark + std::string(utf8);
    case TextEncoding::Utf16LeWithMark: {
        std::string bytes = kUtf16LeMark;
        for (const wchar_t unit : widen(utf8)) {
            bytes += char(unit & 0xFF);
            bytes += char((unit >> 8) & 0xFF);
        }
        return bytes;
    }
    case TextEncoding::Ansi:
        break;
    }
    return ansiFromUtf8(utf8);
}

}  // namespace toolkit
