/*
 * Shows a bitmap resource in a static control sized to the control; the object owns the loaded
 * bitmap and deletes it when destroyed.
 */
#include "picture.h"

#include "system/system_error.h"

namespace toolkit {

Picture::~Picture() {
    if (bitmap_) DeleteObject(bitmap_);
}

void Picture::create(Form& parent, const PictureArgs& args) {
    createWindow(parent, L"STATIC", SS_BITMAP | SS_REALSIZECONTROL | WS_CLIPSIBLINGS, 0, args);
    // Loaded as a DIB section; a failed load throws before the control is given an image.
    bitmap_ = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                              MAKEINTRESOURCEW(args.bitmapResource), IMAGE_BITMAP,
                                              0, 0, LR_CREATEDIBSECTION));
    if (!bitmap_) throwLastError("Bild nicht geladen");
    SendMessageW(hwnd(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_));
}

void Picture::bringToFront() {
    // Only the sibling order changes: position, size and activation stay as they are.
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace toolkit
