// Where a dynamic font gets its glyphs from: metrics and an 8-bit coverage bitmap of a character at a
// pixel size and style. FreeTypeGlyphSource rasterises an outline font; FixedGlyphSource gives fixed,
// font-independent metrics so that layouts in tests do not depend on the installed fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/FontStyle.h"

namespace platform::ui {

struct RenderedGlyph {
    int MinX = 0;  // box relative to the pen on the baseline, pixels, y up
    int MaxX = 0;
    int MinY = 0;
    int MaxY = 0;
    int Advance = 0;  // pixels the pen moves on
    int BitmapWidth = 0;
    int BitmapHeight = 0;
    std::vector<std::uint8_t> Coverage;  // BitmapWidth * BitmapHeight, rows top to bottom
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    // False when the font has no glyph for the character.
    virtual bool Render(char32_t character, int size, FontStyle style, RenderedGlyph& glyph) = 0;
    // The same box and advance Render gives, for measuring; where the source can tell them without
    // drawing, the coverage is left empty and `drawn` false (Render draws it when it is printed).
    virtual bool Measure(char32_t character, int size, FontStyle style, RenderedGlyph& glyph,
                         bool& drawn) {
        drawn = true;
        return Render(character, size, style, glyph);
    }
    // Whether a visible character has no glyph of its own in the font, so that it is drawn as a
    // stand-in box (or not at all): what a person reads as a broken character.
    virtual bool Lacks(char32_t character) {
        (void)character;
        return false;
    }
    // Height above the baseline of the font's tallest glyphs at the size, pixels.
    virtual int Ascent(int size) = 0;
    // What the source is (file and face, or "fixed"), for logs.
    virtual std::string Description() const = 0;
};

}  // namespace platform::ui
