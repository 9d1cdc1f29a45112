/*
 * Makes up glyph boxes and coverage from the character and size alone, without a font, so the same
 * input gives the same layout wherever it runs.
 */
#include "platform/ui/FixedGlyphSource.h"

#include <algorithm>

#include "platform/base/Mathf.h"

namespace platform::ui {

bool FixedGlyphSource::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

int FixedGlyphSource::AdvanceOf(char32_t c, int size) {
    return IsWide(c) ? size : Mathf::RoundToInt(static_cast<float>(size) * 0.5f);
}

int FixedGlyphSource::Ascent(int size) {
    return Mathf::RoundToInt(static_cast<float>(size) * 0.8f);
}

bool FixedGlyphSource::Render(char32_t c, int size, FontStyle style, RenderedGlyph& g) {
    (void)style;
    // A refused character leaves the caller's glyph untouched.
    if (c < 0x20 || c == 0x7F || size < 1)
        return false;
    g = RenderedGlyph{};
    g.Advance = AdvanceOf(c, size);
    if (c == U' ' || c == 0x3000 || c == 0x2009)
        return true;  // blanks: an advance, no ink
    // At size 10 a narrow character gets Advance 5, MaxY 8 and MinY -2, so its bitmap is 5 by 10
    // with 3 by 8 pixels inked.
    g.MinX = 0;
    g.MaxX = g.Advance;
    g.MaxY = Ascent(size);
    g.MinY = g.MaxY - size;
    g.BitmapWidth = g.MaxX - g.MinX;
    g.BitmapHeight = g.MaxY - g.MinY;
    g.Coverage.assign(static_cast<size_t>(g.BitmapWidth) * static_cast<size_t>(g.BitmapHeight), 0);
    // The border keeps its zeros, so neighbouring blocks stay apart; a box under three pixels wide
    // shows no ink.
    for (int y = 1; y < g.BitmapHeight - 1; ++y) {
        for (int x = 1; x < g.BitmapWidth - 1; ++x) {
            g.Coverage[static_cast<size_t>(y * g.BitmapWidth + x)] = 255;
        }
    }
    return true;
}

}  // namespace platform::ui
