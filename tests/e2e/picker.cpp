/*
 * Sets and reads another process's date-time picker. RemoteTime reserves one SYSTEMTIME in that
 * process; the value is written there and its address passed in DTM_SETSYSTEMTIME or
 * DTM_GETSYSTEMTIME, then read back, and the memory is freed when RemoteTime goes out of scope.
 * nudgePicker drives the picker with mouse and keyboard input instead.
 */
#include "picker.h"

#include <commctrl.h>

#include "user_input.h"

namespace e2e {

namespace {

// One SYSTEMTIME in the memory of another process, for as long as the object lives.
class RemoteTime {
public:
    explicit RemoteTime(HANDLE process)
        : process_(process),
          address_(VirtualAllocEx(process, nullptr, sizeof(SYSTEMTIME), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteTime() {
        // MEM_RELEASE requires a size of 0 and frees the whole allocation.
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    RemoteTime(const RemoteTime&) = delete;
    RemoteTime& operator=(const RemoteTime&) = delete;

    LPARAM address() const { return reinterpret_cast<LPARAM>(address_); }
    bool write(const SYSTEMTIME& value) {
        SIZE_T done = 0;
        // Fails when the allocation failed or fewer bytes were written.
        return address_ && WriteProcessMemory(process_, address_, &value, sizeof value, &done) &&
               done == sizeof value;
    }
    std::optional<SYSTEMTIME> read() const {
        SYSTEMTIME value{};
        SIZE_T done = 0;
        if (!address_ || !ReadProcessMemory(process_, address_, &value, sizeof value, &done) ||
            done != sizeof value)
            return std::nullopt;
        return value;
    }

private:
    HANDLE process_;
    void* address_;
};

}  // namespace

bool setPickerValue(HANDLE process, HWND picker, const SYSTEMTIME& value) {
    RemoteTime remote(process);
    DWORD_PTR result = 0;
    // A nonzero result means the picker took the value.
    return remote.write(value) &&
           SendMessageTimeoutW(picker, DTM_SETSYSTEMTIME, GDT_VALID, remote.address(), SMTO_ABORTIFHUNG, 5000,
                               &result) &&
           result != 0;
}

std::optional<SYSTEMTIME> pickerValue(HANDLE process, HWND picker) {
    RemoteTime remote(process);
    DWORD_PTR result = GDT_ERROR;
    // Only GDT_VALID counts; a picker reporting no date (GDT_NONE) gives nullopt.
    if (!remote.write(SYSTEMTIME{}) ||
        !SendMessageTimeoutW(picker, DTM_GETSYSTEMTIME, 0, remote.address(), SMTO_ABORTIFHUNG, 5000, &result) ||
        result != GDT_VALID)
        return std::nullopt;
    return remote.read();
}

void nudgePicker(HWND picker) {
    RECT client{};
    GetClientRect(picker, &client);
    // Six pixels in and halfway down lands in the first field; up then down leaves the value as it
    // was but makes the picker notify its window.
    clickClientPoint(picker, {6, client.bottom / 2});
    pressKey(VK_UP);
    pressKey(VK_DOWN);
}

}  // namespace e2e
