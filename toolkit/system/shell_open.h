#pragma once
// Opening files, programs and links through the shell's "open" verb.
#include <string>

struct HWND__;

namespace toolkit {

// ShellExecuteEx with verb "open"; empty parameters or directory pass none. The
// shell shows no error box of its own (a box on a thread nobody watches would
// hold it forever) and has finished its part when this returns; the started
// program is not waited for. Returns ERROR_SUCCESS or the system's error code.
// With `process`, the process the shell started is handed back there (the
// caller closes it), or null when it started none (a document opened in a
// program that was already running).
unsigned long shellOpen(HWND__* owner, const std::string& file, const std::string& parameters,
                        const std::string& directory, int showCommand, void** process = nullptr);

}  // namespace toolkit
