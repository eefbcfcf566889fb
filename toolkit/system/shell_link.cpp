#include "system/shell_link.h"

#include <windows.h>

#include "system/shell_open.h"
#include "system/system_error.h"

namespace toolkit {

void openAddress(const std::string& address) {
    // The shell shows no box of its own: the failure goes to the program's error report.
    const unsigned long error = shellOpen(nullptr, address, "", "", SW_SHOWNORMAL);
    if (error != ERROR_SUCCESS) throwSystemError(address, error);
}

}  // namespace toolkit
