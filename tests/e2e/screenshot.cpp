/*
 * Copies the screen pixels under a window into a 24-bit device-independent bitmap, then writes it
 * as a BMP file or hands back the raw rows. copyWindowArea does the capture: BitBlt copies the
 * window's screen rectangle into a compatible bitmap in a memory DC, and GetDIBits converts that
 * into the pixel buffer described by the header. The copy takes whatever the screen shows in that
 * rectangle, so saveWindowPicture first raises and repaints the window. windowPixels skips that
 * step and returns the area as it currently shows.
 */
#include "screenshot.h"

#include <vector>

namespace e2e {

namespace {

bool writeBitmap(const std::wstring& path, const BITMAPINFOHEADER& header, const std::vector<BYTE>& pixels) {
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // The pixel data follows the two headers directly; 24-bit BI_RGB pictures need no colour
    // table.
    file.bfOffBits = sizeof file + sizeof header;
    // For a 10×2 window this gives 14 + 40 + 2×32 = 118 bytes.
    file.bfSize = DWORD(file.bfOffBits + pixels.size());
    // No sharing, and CREATE_ALWAYS overwrites an existing file.
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // The && chain stops at the first failed write, and the handle is closed either way.
    bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
              WriteFile(out, &header, sizeof header, &written, nullptr) &&
              WriteFile(out, pixels.data(), DWORD(pixels.size()), &written, nullptr);
    CloseHandle(out);
    return ok;
}

// The screen area of the window as a 24-bit bottom-up picture.
bool copyWindowArea(HWND window, BITMAPINFOHEADER& header, std::vector<BYTE>& pixels) {
    RECT area;
    // GetWindowRect gives screen coordinates including the frame, so the picture includes the
    // title bar and borders.
    if (!GetWindowRect(window, &area)) return false;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, picture);
    BOOL copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // The bitmap is deselected before GetDIBits, which needs it not to be selected into a DC.
    SelectObject(memory, previous);

    header = BITMAPINFOHEADER{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // bottom-up rows, as BMP files keep them
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // BMP rows are padded to 4 bytes: a width of 101 gives 303, then (303 + 3) & ~3 = 304.
    const DWORD stride = (DWORD(width) * 3 + 3) & ~3u;
    pixels.assign(size_t(stride) * height, 0);
    // The header is passed as BITMAPINFO; for 24-bit BI_RGB no colour table follows, so the bare
    // header is enough.
    int rows = GetDIBits(memory, picture, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                         DIB_RGB_COLORS);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Success requires both the screen copy and every row to have been converted.
    return copied && rows == height;
}

}  // namespace

bool saveWindowPicture(HWND window, const std::wstring& path) {
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);  // let the scheduler finish painting
    BITMAPINFOHEADER header{};
    std::vector<BYTE> pixels;
    return copyWindowArea(window, header, pixels) && writeBitmap(path, header, pixels);
}

std::vector<BYTE> windowPixels(HWND window) {
    BITMAPINFOHEADER header{};
    std::vector<BYTE> pixels;
    // The buffer may already be sized when a later step fails, so it is emptied to keep the
    // documented result empty on failure.
    if (!copyWindowArea(window, header, pixels)) pixels.clear();
    return pixels;
}

}  // namespace e2e
