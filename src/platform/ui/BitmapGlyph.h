// One character of a bitmap font: its rectangle in the font texture (pixels, origin at the top-left),
// where it sits relative to the pen and the top of the line, how far the pen moves on, which colour
// channel holds it, and the kerning after given previous characters.
#pragma once

#include <utility>
#include <vector>

namespace platform::ui {

struct BitmapGlyph {
    int Index = 0;  // character code
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int OffsetX = 0;  // from the pen to the left edge
    int OffsetY = 0;  // from the top of the line down to the top edge
    int Advance = 0;
    int Channel = 15;                          // bit mask of the texture channels (15: all)
    std::vector<std::pair<int, int>> Kerning;  // (previous character, amount)

    // The amount after `previous`, 0 when none is listed.
    int GetKerning(int previous) const {
        for (const auto& [prev, amount] : Kerning) {
            if (prev == previous)
                return amount;
        }
        return 0;
    }
    void SetKerning(int previous, int amount) {
        for (auto& [prev, value] : Kerning) {
            if (prev == previous) {
                value = amount;
                return;
            }
        }
        Kerning.emplace_back(previous, amount);
    }
};

}  // namespace platform::ui
