/*
 * Tells whether another instance runs by creating a named semaphore: a new one is kept open until
 * destruction, an existing one sets existed_ and is closed.
 */
#include "system/single_instance.h"

#include <windows.h>

#include "system/text_encoding.h"

namespace toolkit {

SingleInstanceSemaphore::SingleInstanceSemaphore(const std::string& name) {
    HANDLE handle = CreateSemaphoreW(nullptr, 0, 1, widen(name).c_str());
    if (handle == nullptr) return;  // no guard possible: start as the only instance
    // Creation succeeds for an existing semaphore too; only the last error tells.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        existed_ = true;
        CloseHandle(handle);
        return;
    }
    handle_ = handle;
}

SingleInstanceSemaphore::~SingleInstanceSemaphore() {
    if (handle_ != nullptr) CloseHandle(handle_);
}

}  // namespace toolkit
