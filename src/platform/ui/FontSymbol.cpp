/*
 * Copies a sprite's box and texture coordinates out of the atlas into the symbol, which keeps no
 * link to the atlas, so Validate has to run again after the sprite changes.
 */
#include "platform/ui/FontSymbol.h"

#include "platform/ui/UiAtlas.h"

namespace platform::ui {

FontSymbol::FontSymbol(std::u16string sequence, std::string spriteName)
    : sequence_(std::move(sequence)), spriteName_(std::move(spriteName)) {}

bool FontSymbol::Validate(const UiAtlas* atlas) {
    // A failed call leaves the earlier metrics in place; only this flag tells.
    valid_ = false;
    const UiSpriteData* sprite = atlas ? atlas->GetSprite(spriteName_) : nullptr;
    if (!sprite)
        return false;
    offsetX_ = sprite->PaddingLeft;
    offsetY_ = sprite->PaddingTop;
    width_ = sprite->Width;
    height_ = sprite->Height;
    advance_ = sprite->PaddingLeft + sprite->Width + sprite->PaddingRight;
    const float w = static_cast<float>(atlas->TextureWidth());
    const float h = static_cast<float>(atlas->TextureHeight());
    if (w > 0.0f && h > 0.0f) {
        // Y counts from the top, v from the bottom: Y 0 and Height 64 in a 256-high texture give v
        // 0.75.
        uvRect_ = {static_cast<float>(sprite->X) / w,
                   1.0f - static_cast<float>(sprite->Y + sprite->Height) / h,
                   static_cast<float>(sprite->Width) / w, static_cast<float>(sprite->Height) / h};
    } else {
        uvRect_ = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    valid_ = true;
    return true;
}

}  // namespace platform::ui
