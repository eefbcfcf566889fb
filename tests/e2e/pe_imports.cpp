/*
 * Reads the names of the DLLs a PE image imports from its bytes in memory, without loading it. The
 * DOS header leads to the PE signature, the file header and the optional header, whose magic picks
 * the 32- or 64-bit layout holding the import directory. fileOffset turns the directory's address
 * and each descriptor's name address into file offsets through the section table. Every read is
 * bounds-checked, so a truncated or foreign file yields no names or those read so far.
 */
#include "pe_imports.h"

#include <windows.h>

#include <cstring>

namespace e2e {

namespace {

template <class T>
bool readAt(const std::string& image, size_t offset, T& out) {
    // A read past the end fails: a 60-byte image cannot hold the 64-byte DOS header.
    if (offset + sizeof(T) > image.size()) return false;
    std::memcpy(&out, image.data() + offset, sizeof(T));
    return true;
}

// File offset of a relative virtual address, through the section table.
bool fileOffset(const std::string& image, size_t sections, WORD count, DWORD rva, size_t& offset) {
    for (WORD i = 0; i < count; ++i) {
        IMAGE_SECTION_HEADER section;
        if (!readAt(image, sections + i * sizeof section, section)) return false;
        // A zero virtual size falls back to the raw size. With VirtualAddress 0x2000 and
        // PointerToRawData 0x600, rva 0x2010 maps to offset 0x610.
        DWORD size = section.Misc.VirtualSize ? section.Misc.VirtualSize : section.SizeOfRawData;
        if (rva >= section.VirtualAddress && rva < section.VirtualAddress + size) {
            offset = rva - section.VirtualAddress + section.PointerToRawData;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> importedDlls(const std::string& image) {
    std::vector<std::string> dlls;
    IMAGE_DOS_HEADER dos;
    DWORD signature = 0;
    IMAGE_FILE_HEADER file;
    if (!readAt(image, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return dlls;
    const size_t pe = size_t(dos.e_lfanew);
    if (!readAt(image, pe, signature) || signature != IMAGE_NT_SIGNATURE) return dlls;
    if (!readAt(image, pe + 4, file)) return dlls;
    const size_t optional = pe + 4 + sizeof file;
    WORD magic = 0;
    readAt(image, optional, magic);

    IMAGE_DATA_DIRECTORY imports{};
    if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        IMAGE_OPTIONAL_HEADER64 header;
        if (!readAt(image, optional, header)) return dlls;
        imports = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    } else {
        IMAGE_OPTIONAL_HEADER32 header;
        if (!readAt(image, optional, header)) return dlls;
        imports = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    }
    // The section table follows the optional header at its declared size, not at the size of the
    // struct read above.
    const size_t sections = optional + file.SizeOfOptionalHeader;

    size_t descriptorAt = 0;
    if (!imports.VirtualAddress ||
        !fileOffset(image, sections, file.NumberOfSections, imports.VirtualAddress, descriptorAt))
        return dlls;
    // The descriptor array ends with one whose Name is zero, or where the image ends.
    for (IMAGE_IMPORT_DESCRIPTOR descriptor; readAt(image, descriptorAt, descriptor) && descriptor.Name;
         descriptorAt += sizeof descriptor) {
        size_t nameAt = 0;
        if (!fileOffset(image, sections, file.NumberOfSections, descriptor.Name, nameAt)) break;
        // The name is the NUL-terminated string at that offset.
        dlls.emplace_back(image.c_str() + nameAt);
    }
    return dlls;
}

}  // namespace e2e
