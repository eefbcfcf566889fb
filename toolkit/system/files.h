#pragma once
// Whole-file access in the system ANSI code page, and the program folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// Folder of the running executable with its trailing backslash (UTF-8),
// whatever the working directory.
std::string programFolder();

bool fileExists(const std::string& path);

// The whole content of an ANSI text file, as UTF-8. Throws on failure.
std::string readAnsiText(const std::string& path);
// The whole content of a file as it is, read while others may read, write and delete it.
// Throws on failure.
std::string readFileBytes(const std::string& path);

// The temporary file a save writes before it replaces the file: `<name>.tmp`,
// which the next save reuses after one was killed half-way (the program's own
// files), or a name of its own, for a file at a place the user chose, where a
// `<name>.tmp` may be the user's.
enum class TemporaryName { Reused, Unique };

// Writes `text` (UTF-8) in the ANSI code page to a temporary file in the same
// folder, then replaces `path` with it, so a failed save leaves the old file
// whole. Throws on failure.
void writeAnsiText(const std::string& path, const std::string& text,
                   TemporaryName temporary = TemporaryName::Reused);
// The same for bytes as they are; a failure throws with `what` and the system's text.
void writeFileBytes(const std::string& path, const std::string& bytes, const std::string& what,
                    TemporaryName temporary = TemporaryName::Reused);

void copyFileOver(const std::string& from, const std::string& to);

// Appends `bytes` as they are, creating the file when there is none. The file
// is shared every way while open, so that a viewer or editor holding it open
// does not refuse the line. Throws on failure.
void appendBytes(const std::string& path, std::string_view bytes);

// Size in bytes of an existing file; none when there is no such file.
std::optional<std::uint64_t> fileSize(const std::string& path);

// Renames `from` to `to`, replacing an existing `to` unless it is read-only. Throws on failure.
void moveFileOver(const std::string& from, const std::string& to);

// Throws std::runtime_error("<what>: <system text for access denied>") when `path`
// is a read-only file. Windows refuses to replace or change such a file; Wine run
// by root does not, so the adapters check first and behave alike on both.
void refuseReadOnlyFile(const std::string& path, const std::string& what);

}  // namespace toolkit
