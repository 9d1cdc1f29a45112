/*
 * Shows a texture through the basic sprite's drawing: the setters store state and mark the widget
 * changed, and the UV overrides turn that state into texture coordinates. Setting an equal value
 * returns early, so it marks nothing.
 */
#include "platform/ui/UiTexture.h"

#include "platform/base/Mathf.h"

namespace platform::ui {

void UiTexture::SetMainTexture(std::shared_ptr<UiImage> texture) {
    if (texture == texture_)
        return;
    texture_ = std::move(texture);
    MarkAsChanged();
}

void UiTexture::SetUvRect(const Vector4& rect) {
    if (rect == uvRect_)
        return;
    uvRect_ = rect;
    MarkAsChanged();
}

void UiTexture::SetBorder(const Vector4& border) {
    if (border == border_)
        return;
    border_ = border;
    MarkAsChanged();
}

// An explicitly set material name wins over the texture's name.
std::string UiTexture::MaterialName() const {
    if (!material_.empty())
        return material_;
    return TextureName();
}

void UiTexture::MakePixelPerfect() {
    // A 512 pixel wide texture with a UV width of 0.5 becomes 256 wide. Sliced and tiled sprites
    // keep their size.
    if (texture_ && GetType() != Type::Sliced && GetType() != Type::Tiled) {
        SetDimensions(Mathf::RoundToInt(static_cast<float>(texture_->Width) * uvRect_.z),
                      Mathf::RoundToInt(static_cast<float>(texture_->Height) * uvRect_.w));
    }
    UiBasicSprite::MakePixelPerfect();
}

Vector4 UiTexture::OuterUv() const {
    return {uvRect_.x, uvRect_.y, uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w};
}

Vector4 UiTexture::InnerUv() const {
    Vector4 u = OuterUv();
    if (!texture_ || texture_->Width <= 0 || texture_->Height <= 0)
        return u;
    const float w = static_cast<float>(texture_->Width), h = static_cast<float>(texture_->Height);
    // Borders are in pixels: 20 on a texture 200 wide moves that edge inward by 0.1.
    return {u.x + border_.x / w, u.y + border_.y / h, u.z - border_.z / w, u.w - border_.w / h};
}

bool UiTexture::HasPicture() const {
    return texture_ != nullptr;
}

}  // namespace platform::ui
