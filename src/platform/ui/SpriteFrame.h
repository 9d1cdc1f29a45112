// A picture cut from a texture for 2D-sprite widgets: the texture, the rectangle (pixels, origin at the
// texture's bottom-left), the pivot (0..1) and borders for slicing.
#pragma once

#include <memory>
#include <string>

#include "platform/base/Vector2.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/Vector4.h"

namespace platform {
class Sprite;
}

namespace platform::ui {

struct SpriteFrame {
    std::string Name;
    std::shared_ptr<UiImage> Texture;
    float X = 0.0f;  // left, pixels
    float Y = 0.0f;  // bottom, pixels
    float Width = 0.0f;
    float Height = 0.0f;
    Vector2 Pivot{0.5f, 0.5f};
    Vector4 Border;  // left, bottom, right, top pixels

    // The whole texture as one picture (pivot 0, 0 like pictures loaded from files).
    static std::shared_ptr<SpriteFrame> WholeTexture(std::shared_ptr<UiImage> texture,
                                                     std::string name = {});
    // The picture of an engine sprite: its texture, region and pivot.
    static std::shared_ptr<SpriteFrame> FromSprite(const Sprite& sprite);
};

}  // namespace platform::ui
