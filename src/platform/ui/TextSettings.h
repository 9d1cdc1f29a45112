// What a text layout works with: the font (bitmap or dynamic), size and scale, the region the text
// must fit, line limits, spacing, alignment, markup and colours. A label fills one before each
// layout.
#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/FontStyle.h"

namespace platform::ui {

class BitmapFont;
class DynamicFont;

enum class TextAlignment { Automatic, Left, Center, Right, Justified };

struct TextSettings {
    std::shared_ptr<BitmapFont> Bitmap;    // used when set
    std::shared_ptr<DynamicFont> Dynamic;  // used without a bitmap font
    int FontSize = 16;                     // virtual pixels
    FontStyle Style = FontStyle::Normal;
    float FontScale = 1.0f;     // on glyph metrics
    float PixelDensity = 1.0f;  // dynamic fonts render at FontSize / PixelDensity
    int RectWidth = 1000000;    // the widget, for alignment
    int RectHeight = 1000000;
    int RegionWidth = 1000000;   // lines wider than this wrap
    int RegionHeight = 1000000;  // lines below this are cut
    int MaxLines = 0;            // 0: no limit
    float SpacingX = 0.0f;       // after each character, before scaling
    float SpacingY = 0.0f;       // between lines, before scaling
    TextAlignment Alignment = TextAlignment::Left;
    bool Encoding = false;  // colour and link tags are read
    Color Tint = Color::White();
    bool Gradient = false;
    Color GradientTop = Color::White();
    Color GradientBottom = Color::White();

    // Size the dynamic font renders at.
    int FinalSize() const;
    // Height of one line with its spacing.
    float LineHeight() const { return (static_cast<float>(FontSize) + SpacingY) * FontScale; }
};

}  // namespace platform::ui
