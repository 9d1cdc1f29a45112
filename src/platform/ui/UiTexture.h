// A widget showing a whole texture (a background or a picture), or the part of it that the UV
// rectangle selects.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/UiBasicSprite.h"

namespace platform::ui {

class UiTexture : public UiBasicSprite {
public:
    UiTexture() = default;
    UiTexture(const UiTexture& other) = default;
    PLATFORM_CLONABLE(UiTexture)

    std::shared_ptr<UiImage> MainTexture() const override { return texture_; }
    void SetMainTexture(std::shared_ptr<UiImage> texture);
    // The texture's name, empty without one.
    std::string TextureName() const { return texture_ ? texture_->Name : std::string(); }

    // (x, y, width, height) of the texture shown, in 0..1.
    const Vector4& UvRect() const { return uvRect_; }
    void SetUvRect(const Vector4& rect);
    Vector4 Border() const override { return border_; }
    void SetBorder(const Vector4& border);

    std::string MaterialName() const override;
    // The size of the part of the texture shown.
    void MakePixelPerfect() override;

protected:
    Vector4 OuterUv() const override;
    Vector4 InnerUv() const override;
    bool HasPicture() const override;

private:
    std::shared_ptr<UiImage> texture_;
    Vector4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
    Vector4 border_;
};

}  // namespace platform::ui
