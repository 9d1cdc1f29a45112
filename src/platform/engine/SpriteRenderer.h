// Draws a sprite in the world with a tint and flips; sorted among sprites and particles by order.
#pragma once

#include <memory>

#include "platform/base/Color.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

namespace platform {

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    SpriteRenderer(const SpriteRenderer& other) = default;
    PLATFORM_CLONABLE(SpriteRenderer)

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace platform
