#pragma once
// Starting a program under test, for the driver and the Windows tests alike.
#include <windows.h>

#include <functional>
#include <string>

namespace e2e {

// CreateProcessW of `exe` with `arguments` after its quoted path. A start that Wine's own
// start-up of the new process lost (see the .cpp) is tried again, up to three times in all,
// each with a "[ note ]" line; any other failure, or the last try, returns false with
// GetLastError() set. `beforeEachTry` runs right before every call, for the caller's clock.
bool startProcess(const std::wstring& exe, const std::wstring& arguments, const wchar_t* workDirectory,
                  PROCESS_INFORMATION& process, const std::function<void()>& beforeEachTry = {});

}  // namespace e2e
