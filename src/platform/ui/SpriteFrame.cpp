/*
 * Builds picture descriptions either from a whole texture or from the region of an engine sprite.
 * Both return a new frame that shares ownership of its image.
 */
#include "platform/ui/SpriteFrame.h"

#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace platform::ui {

std::shared_ptr<SpriteFrame> SpriteFrame::WholeTexture(std::shared_ptr<UiImage> texture,
                                                       std::string name) {
    auto frame = std::make_shared<SpriteFrame>();
    // A given name wins; the texture's own name fills in for an empty one. Without a texture the
    // frame keeps zero size.
    frame->Name = name.empty() && texture ? texture->Name : std::move(name);
    if (texture) {
        frame->Width = static_cast<float>(texture->Width);
        frame->Height = static_cast<float>(texture->Height);
    }
    frame->Pivot = {0.0f, 0.0f};
    // Moved last, because the name and size above are read through this pointer.
    frame->Texture = std::move(texture);
    return frame;
}

std::shared_ptr<SpriteFrame> SpriteFrame::FromSprite(const Sprite& sprite) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->Name = sprite.Name();
    // A sprite without a texture still gives a frame with its name, region and pivot.
    if (sprite.Texture())
        frame->Texture = UiImage::FromTexture(*sprite.Texture());
    const Rect& r = sprite.GetRect();
    frame->X = r.x;
    frame->Y = r.y;
    frame->Width = r.width;
    frame->Height = r.height;
    frame->Pivot = sprite.Pivot();
    return frame;
}

}  // namespace platform::ui
