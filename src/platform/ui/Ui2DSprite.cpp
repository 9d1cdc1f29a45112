/*
 * Turns a SpriteFrame, a pixel rectangle with borders on a texture, into the coordinates, tile
 * size and material name that the UiBasicSprite fills ask for. They are worked out from frame_ on
 * each call, so there is no cache to refresh.
 */
#include "platform/ui/Ui2DSprite.h"

#include "platform/base/Mathf.h"

namespace platform::ui {

void Ui2DSprite::SetSprite2D(std::shared_ptr<SpriteFrame> frame) {
    // Frames are compared by pointer, so setting the same frame again does not mark the widget
    // changed, even if its fields were edited.
    if (frame == frame_)
        return;
    frame_ = std::move(frame);
    MarkAsChanged();
}

std::string Ui2DSprite::MaterialName() const {
    if (!material_.empty())
        return material_;
    return TextureName();
}

void Ui2DSprite::MakePixelPerfect() {
    if (frame_ && GetType() != Type::Sliced && GetType() != Type::Tiled) {
        SetDimensions(Mathf::RoundToInt(frame_->Width), Mathf::RoundToInt(frame_->Height));
    }
    UiBasicSprite::MakePixelPerfect();
}

Vector4 Ui2DSprite::OuterUv() const {
    if (!frame_ || !frame_->Texture || frame_->Texture->Width <= 0 ||
        frame_->Texture->Height <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float w = static_cast<float>(frame_->Texture->Width),
                h = static_cast<float>(frame_->Texture->Height);
    // A 64x32 frame at (64, 0) on a 256x128 texture gives (0.25, 0, 0.5, 0.25).
    return {frame_->X / w, frame_->Y / h, (frame_->X + frame_->Width) / w,
            (frame_->Y + frame_->Height) / h};
}

Vector4 Ui2DSprite::InnerUv() const {
    Vector4 u = OuterUv();
    if (!frame_ || !frame_->Texture || frame_->Texture->Width <= 0 || frame_->Texture->Height <= 0)
        return u;
    const float w = static_cast<float>(frame_->Texture->Width),
                h = static_cast<float>(frame_->Texture->Height);
    const Vector4& b = frame_->Border;
    return {u.x + b.x / w, u.y + b.y / h, u.z - b.z / w, u.w - b.w / h};
}

Vector2 Ui2DSprite::TileSize() const {
    return frame_ ? Vector2(frame_->Width, frame_->Height) : LocalSize();
}

bool Ui2DSprite::HasPicture() const {
    return frame_ != nullptr;
}

}  // namespace platform::ui
