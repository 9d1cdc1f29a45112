// A symbol of a bitmap font: a character sequence (such as ":)") drawn as a sprite of an atlas. Its
// metrics are known after it is validated against the atlas, which fails when the atlas lacks the
// sprite.
#pragma once

#include <string>

#include "platform/ui/Vector4.h"

namespace platform::ui {

class UiAtlas;

class FontSymbol {
public:
    FontSymbol() = default;
    FontSymbol(std::u16string sequence, std::string spriteName);

    const std::u16string& Sequence() const { return sequence_; }
    // The sequence's length in UTF-16 units.
    int Length() const { return static_cast<int>(sequence_.size()); }
    const std::string& SpriteName() const { return spriteName_; }

    // Reads the sprite's metrics from the atlas; false (and not valid) when it lacks the sprite.
    bool Validate(const UiAtlas* atlas);
    bool IsValid() const { return valid_; }

    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Advance() const { return advance_; }
    // (x, y, width, height) of the sprite in the atlas texture, 0..1 from the bottom-left.
    const Vector4& UvRect() const { return uvRect_; }

private:
    std::u16string sequence_;
    std::string spriteName_;
    bool valid_ = false;
    int offsetX_ = 0;  // pixels
    int offsetY_ = 0;
    int width_ = 0;
    int height_ = 0;
    int advance_ = 0;
    Vector4 uvRect_;
};

}  // namespace platform::ui
