// What printing a laid-out text gives a label: one quad per visible glyph (positions relative to the
// top-left of the text block, y up, so lines go down to negative y), with texture coordinates, colours
// and the index of the character it prints; the caret position before every character; and the
// targets of link tags.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/ui/Color.h"

namespace platform::ui {

struct PrintedGlyph {
    int CharIndex = 0;  // into the printed text's code points (tags included)
    Vector2 V0;         // bottom-left
    Vector2 V1;         // top-right
    Vector2 Uv0;        // texture coordinates at V0
    Vector2 Uv1;        // at V1
    Color Bottom;       // vertex colours (gradients differ)
    Color Top;
    int Link = -1;  // index into Links, -1 outside links
    // Set by layouts whose quads are slanted, offset or coloured per vertex: the four corners
    // (bottom-left, top-left, top-right, bottom-right) with their texture coordinates and colours,
    // which then take the place of the rectangle above when drawing.
    bool HasCorners = false;
    std::array<Vector2, 4> Corners{};
    std::array<Vector2, 4> CornerUvs{};
    std::array<Color, 4> CornerColors{};
};

// An inline picture (an emoji of an atlas) that the label draws as a sprite of its own.
struct PrintedSymbol {
    int CharIndex = 0;  // the first character of its sequence
    std::string SpriteName;
    Vector2 Center;  // same space as the glyphs
    Vector2 Size;
};

struct CaretStop {
    int CharIndex = 0;  // the character the caret stands before (the text's length at the end)
    Vector2 Position;   // x of the caret, y of the top of its line
    int Line = 0;
};

struct PrintedText {
    std::vector<PrintedGlyph> Glyphs;
    std::vector<CaretStop> Carets;  // one per character of the text and one at its end
    std::vector<std::string> Links;
    std::vector<PrintedSymbol> Symbols;
    int LineCount = 0;
    float LineHeight = 0.0f;
};

}  // namespace platform::ui
