// A widget showing a 2D sprite: a picture cut from a texture (SpriteFrame), for single pictures such
// as portraits and backgrounds loaded at run time.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/SpriteFrame.h"
#include "platform/ui/UiBasicSprite.h"

namespace platform::ui {

class Ui2DSprite : public UiBasicSprite {
public:
    Ui2DSprite() = default;
    Ui2DSprite(const Ui2DSprite& other) = default;
    PLATFORM_CLONABLE(Ui2DSprite)

    const std::shared_ptr<SpriteFrame>& Sprite2D() const { return frame_; }
    void SetSprite2D(std::shared_ptr<SpriteFrame> frame);
    // The texture's name, empty without a picture.
    std::string TextureName() const {
        return frame_ && frame_->Texture ? frame_->Texture->Name : std::string();
    }

    std::shared_ptr<UiImage> MainTexture() const override {
        return frame_ ? frame_->Texture : nullptr;
    }
    std::string MaterialName() const override;
    Vector4 Border() const override { return frame_ ? frame_->Border : Vector4{}; }
    // The picture's own size.
    void MakePixelPerfect() override;

protected:
    Vector4 OuterUv() const override;
    Vector4 InnerUv() const override;
    Vector2 TileSize() const override;
    bool HasPicture() const override;

private:
    std::shared_ptr<SpriteFrame> frame_;
};

}  // namespace platform::ui
