// Glyphs of fixed metrics: every printable character is a box of `size` × 0.8 above and `size` × 0.2
// below the baseline, half `size` wide (a full `size` for wide East Asian characters), drawn as a solid
// block inset by one pixel; blanks advance without ink. Control characters have no glyph.
#pragma once

#include "platform/ui/GlyphSource.h"

namespace platform::ui {

class FixedGlyphSource : public GlyphSource {
public:
    bool Render(char32_t character, int size, FontStyle style, RenderedGlyph& glyph) override;
    int Ascent(int size) override;
    std::string Description() const override { return "fixed metrics"; }

    // The advance of a character at a size: round(size × 0.5), or size for wide characters.
    static int AdvanceOf(char32_t character, int size);
    static bool IsWide(char32_t character);
};

}  // namespace platform::ui
