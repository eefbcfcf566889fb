#pragma once
// The desktop's pixels per inch and a font made for them. Free of the toolkit's
// strings and exceptions, so that a program too small to carry their runtime
// (the session programs) lays out its windows the way the toolkit's forms do.
#include <windows.h>

namespace toolkit {

// Tahoma 8 pt, or another face, height or weight.
struct FontArgs {
    const wchar_t* face = L"Tahoma";
    int height = 0;  // cell height in 96-DPI pixels; 0: 8 pt
    bool bold = false;
    bool underline = false;
};

// The desktop's DPI (96 where the screen cannot tell).
int desktopDpi();
// A length given in 96-DPI pixels, at `dpi`.
inline int scaleTo(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }
// A new font at `dpi`, or null; the caller deletes it.
HFONT createFontAt(const FontArgs& args, int dpi);

}  // namespace toolkit
