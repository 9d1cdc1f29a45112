// One sprite of an atlas: its rectangle in the atlas texture (pixels, origin at the top-left, as atlas
// tools write them), the borders that sliced sprites keep unstretched and the transparent padding
// trimmed around it.
#pragma once

#include <string>

namespace platform::ui {

struct UiSpriteData {
    std::string Name;
    int X = 0;  // left edge in the texture, pixels
    int Y = 0;  // top edge in the texture, pixels
    int Width = 0;
    int Height = 0;
    int BorderLeft = 0;
    int BorderRight = 0;
    int BorderTop = 0;
    int BorderBottom = 0;
    int PaddingLeft = 0;
    int PaddingRight = 0;
    int PaddingTop = 0;
    int PaddingBottom = 0;

    bool HasBorder() const { return (BorderLeft | BorderRight | BorderTop | BorderBottom) != 0; }
};

}  // namespace platform::ui
