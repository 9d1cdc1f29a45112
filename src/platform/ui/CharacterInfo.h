// What a dynamic font tells of one character it rendered at a size and style: its box relative to the
// pen on the baseline (pixels, y up), its advance, and the texture coordinates of its four corners in
// the font texture.
#pragma once

#include "platform/base/Vector2.h"
#include "platform/ui/FontStyle.h"

namespace platform::ui {

struct CharacterInfo {
    char32_t Index = 0;
    int Size = 0;
    FontStyle Style = FontStyle::Normal;
    int MinX = 0;
    int MaxX = 0;
    int MinY = 0;
    int MaxY = 0;
    int Advance = 0;
    Vector2 UvTopLeft;
    Vector2 UvBottomLeft;
    Vector2 UvBottomRight;
    Vector2 UvTopRight;
};

}  // namespace platform::ui
