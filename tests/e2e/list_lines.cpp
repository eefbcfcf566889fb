/*
 * Reads the scheduler's list view from another process. A list-view message that carries a pointer
 * must point into the list's own process, so RemoteBlock allocates memory there. The request is
 * written into that block, the message is sent with the remote address, and the answer is read
 * back. listTexts reuses one block for every line, with the LVITEMW at its start and the text
 * buffer after it. listLineRect sends a RECT whose left field carries LVIR_BOUNDS. Count,
 * selection and top index carry no pointer and are plain messages.
 */
#include "list_lines.h"

#include <commctrl.h>

#include <cstring>

namespace e2e {
namespace {

// A block of memory in the process that owns `window`, freed again with the object.
class RemoteBlock {
public:
    // If OpenProcess or VirtualAllocEx fails, address_ stays null and valid() is false; the
    // destructor releases only what was obtained.
    RemoteBlock(HWND window, SIZE_T size) : size_(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_) address_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteBlock() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    bool valid() const { return address_ != nullptr; }
    char* address() const { return address_; }
    // The size check comes first, so a write or read beyond the block fails without touching the
    // other process.
    bool write(const void* data, SIZE_T size, SIZE_T offset = 0) const {
        return offset + size <= size_ && WriteProcessMemory(process_, address_ + offset, data, size, nullptr);
    }
    bool read(void* data, SIZE_T size, SIZE_T offset = 0) const {
        return offset + size <= size_ && ReadProcessMemory(process_, address_ + offset, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    char* address_ = nullptr;
    SIZE_T size_;
};

constexpr int kLongestLine = 1024;

}  // namespace

int listCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int listSelection(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<std::wstring> listTexts(HWND list) {
    std::vector<std::wstring> lines;
    const RemoteBlock block(list, sizeof(LVITEMW) + kLongestLine * sizeof(wchar_t));
    if (!block.valid()) return lines;
    const int count = listCount(list);
    for (int i = 0; i < count; ++i) {
        LVITEMW item{};
        item.cchTextMax = kLongestLine;
        // pszText must be an address in the list's process: it points just past the LVITEMW in the
        // same block.
        item.pszText = reinterpret_cast<LPWSTR>(block.address() + sizeof(LVITEMW));
        if (!block.write(&item, sizeof item)) break;
        const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                                            reinterpret_cast<LPARAM>(block.address()));
        std::wstring text(kLongestLine, L'\0');
        // A negative length or a failed read ends the loop, and the lines read so far are
        // returned.
        if (length < 0 || !block.read(&text[0], kLongestLine * sizeof(wchar_t), sizeof(LVITEMW))) break;
        // The whole buffer is read back, then cut to the length the message returned.
        text.resize(static_cast<std::size_t>(length));
        lines.push_back(text);
    }
    return lines;
}

bool listLineRect(HWND list, int index, RECT& rect) {
    const RemoteBlock block(list, sizeof(RECT));
    RECT question{};
    question.left = LVIR_BOUNDS;
    if (!block.valid() || !block.write(&question, sizeof question)) return false;
    if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(block.address())))
        return false;
    return block.read(&rect, sizeof rect);
}

int listTopIndex(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); }

}  // namespace e2e
