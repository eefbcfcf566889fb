/*
 * Measures colours the way the readability guidelines do: relative luminance from linearised sRGB
 * channels, then the contrast ratio of two luminances. readableDimmedColor searches the mixes from
 * the background towards the text for the first one that reaches kReadableContrast.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

double channel(int value) {
    const double c = value / 255.0;
    // Converts sRGB to linear light, straight below the 0.03928 threshold and by the 2.4 power
    // above it; 255 gives 1.0.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(COLORREF color) {
    return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) +
           0.0722 * channel(GetBValue(color));
}

// Integer steps from `from` towards `to`; step 32 of 64 from 0 to 200 gives 100.
int mixed(int from, int to, int step, int steps) { return from + (to - from) * step / steps; }

}  // namespace

double contrastRatio(COLORREF first, COLORREF second) {
    const double a = luminance(first), b = luminance(second);
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

COLORREF readableDimmedColor(COLORREF text, COLORREF background) {
    constexpr int steps = 64;
    // Steps 1 to 63 go from near the background towards the text, so the first mix that passes is
    // the palest readable one; step 64 would be the text itself, which is the fallback.
    for (int step = 1; step < steps; ++step) {
        const COLORREF mix = RGB(mixed(GetRValue(background), GetRValue(text), step, steps),
                                 mixed(GetGValue(background), GetGValue(text), step, steps),
                                 mixed(GetBValue(background), GetBValue(text), step, steps));
        if (contrastRatio(mix, background) >= kReadableContrast) return mix;
    }
    return text;
}

}  // namespace toolkit
