/*
 * Converts between UTF-16 and a code page (UTF-8 or the ANSI code page) in two passes: a first
 * call with no buffer gives the needed length, and a second fills a string of exactly that size.
 * Empty input returns at once, since a zero length would make the conversion call fail.
 */
#include "wide_text.h"

#include <windows.h>

namespace e2e {

namespace {

std::string fromWide(UINT codePage, const std::wstring& text) {
    if (text.empty()) return {};
    int size = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring toWide(UINT codePage, const std::string& text) {
    if (text.empty()) return {};
    int size = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), &out[0], size);
    return out;
}

}  // namespace

std::wstring fromUtf8(const std::string& text) { return toWide(CP_UTF8, text); }

std::wstring fromAnsi(const std::string& text) { return toWide(CP_ACP, text); }

std::string toUtf8(const std::wstring& text) { return fromWide(CP_UTF8, text); }

std::string toAnsi(const std::wstring& text) { return fromWide(CP_ACP, text); }

}  // namespace e2e
