#include "platform/path_names.h"

#include <windows.h>

#include "system/text_encoding.h"

namespace platform {
namespace {

// Calls `resolve(buffer, size)` until the buffer holds the whole result; empty when it fails.
template <class Resolve>
std::wstring resolved(Resolve resolve) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD length = resolve(&buffer[0], static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.assign(length, L'\0');
    }
    return {};
}

}  // namespace

std::string FileSystemPathNames::canonical(const std::string& path) {
    std::wstring name = toolkit::widen(path);
    const std::wstring full =
        resolved([&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(name.c_str(), size, buffer, nullptr); });
    if (!full.empty()) name = full;
    // Only a file that exists has its long name; one that does not keeps the full one.
    const std::wstring longName =
        resolved([&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(name.c_str(), buffer, size); });
    if (!longName.empty()) name = longName;
    // File names compare by the system's upper case, not by a language's rules.
    if (!name.empty()) CharUpperBuffW(&name[0], static_cast<DWORD>(name.size()));
    return toolkit::narrow(name);
}

}  // namespace platform
