#pragma once
// Colours that stay readable in any colour scheme, high contrast included.
#include <windows.h>

namespace toolkit {

// The least contrast with its background at which text reads.
constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours as the readability guidelines measure it: 1 to 21.
double contrastRatio(COLORREF first, COLORREF second);
// A dimmed text colour (a placeholder's grey) for `text` on `background`: the mix of the two
// nearest the background that still reads at 4.5:1, or `text` itself where nothing paler does.
COLORREF readableDimmedColor(COLORREF text, COLORREF background);

}  // namespace toolkit
