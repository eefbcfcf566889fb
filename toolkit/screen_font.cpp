#include "screen_font.h"

namespace toolkit {

int desktopDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

HFONT createFontAt(const FontArgs& args, int dpi) {
    // A positive height asks for the cell height, so the text fits a control of that height.
    const int height = args.height ? scaleTo(args.height, dpi) : -MulDiv(8, dpi, 72);
    return CreateFontW(height, 0, 0, 0, args.bold ? FW_BOLD : FW_NORMAL, FALSE, args.underline, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, args.face);
}

}  // namespace toolkit
