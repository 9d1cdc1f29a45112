/*
 * Resolves a sprite by name in an atlas and derives material, texture, border, texture coordinates
 * and size from it. The atlas reference and the name are stored separately, and the sprite is
 * looked up afresh through GetAtlasSprite on each query, so no sprite pointer is kept here. Both
 * setters call MarkAsChanged only when the value differs. Without a sprite, the border is zero,
 * the coordinates span the full 0..1 square and the tile is the widget's own size.
 */
#include "platform/ui/UiSprite.h"

#include "platform/ui/UiAtlas.h"

namespace platform::ui {

UiSprite::UiSprite(const UiSprite& other) : UiBasicSprite(other), spriteName_(other.spriteName_) {
    // The reference resolves against a game object, so the source's object goes with the source's
    // reference.
    atlas_.CopyFrom(other.atlas_, other.GetGameObject());
}

UiAtlas* UiSprite::Atlas() const {
    return atlas_.Get(GetGameObject());
}

void UiSprite::SetAtlas(UiAtlas* atlas) {
    if (atlas == Atlas())
        return;
    atlas_.Set(atlas);
    MarkAsChanged();
}

void UiSprite::SetSpriteName(std::string name) {
    if (name == spriteName_)
        return;
    spriteName_ = std::move(name);
    MarkAsChanged();
}

const UiSpriteData* UiSprite::GetAtlasSprite() const {
    const UiAtlas* atlas = Atlas();
    // An empty name means no sprite and never reaches the atlas.
    return atlas && !spriteName_.empty() ? atlas->GetSprite(spriteName_) : nullptr;
}

std::string UiSprite::MaterialName() const {
    if (!material_.empty())
        return material_;
    const UiAtlas* atlas = Atlas();
    return atlas ? atlas->MaterialName() : std::string();
}

// Agrees with MaterialName() == name: with neither an own material nor an atlas, only an empty
// name matches.
bool UiSprite::UsesMaterial(std::string_view name) const {
    if (!material_.empty())
        return material_ == name;
    const UiAtlas* atlas = Atlas();
    return atlas ? atlas->MaterialName() == name : name.empty();
}

std::shared_ptr<UiImage> UiSprite::MainTexture() const {
    const UiAtlas* atlas = Atlas();
    return atlas ? atlas->Texture() : nullptr;
}

Vector4 UiSprite::Border() const {
    const UiSpriteData* s = GetAtlasSprite();
    if (!s)
        return {};
    return {static_cast<float>(s->BorderLeft), static_cast<float>(s->BorderBottom),
            static_cast<float>(s->BorderRight), static_cast<float>(s->BorderTop)};
}

void UiSprite::MakePixelPerfect() {
    const UiSpriteData* s = GetAtlasSprite();
    // Padding is added back around the packed rectangle: width 60 with paddings 2 and 2 gives 64.
    // Other types keep their size before the base step.
    if (s && (GetType() == Type::Simple || GetType() == Type::Filled)) {
        SetDimensions(s->Width + s->PaddingLeft + s->PaddingRight,
                      s->Height + s->PaddingTop + s->PaddingBottom);
    }
    UiBasicSprite::MakePixelPerfect();
}

// Order is left, bottom, right, top. In a texture 100 high, Y 10 and Height 20 give bottom 0.7 and
// top 0.9.
Vector4 UiSprite::OuterUv() const {
    const UiSpriteData* s = GetAtlasSprite();
    const UiAtlas* atlas = Atlas();
    const float w = atlas ? static_cast<float>(atlas->TextureWidth()) : 0.0f;
    const float h = atlas ? static_cast<float>(atlas->TextureHeight()) : 0.0f;
    if (!s || w <= 0.0f || h <= 0.0f)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    // Atlas rectangles count rows from the top; texture coordinates from the bottom.
    return {static_cast<float>(s->X) / w, 1.0f - static_cast<float>(s->Y + s->Height) / h,
            static_cast<float>(s->X + s->Width) / w, 1.0f - static_cast<float>(s->Y) / h};
}

Vector4 UiSprite::InnerUv() const {
    const UiSpriteData* s = GetAtlasSprite();
    const UiAtlas* atlas = Atlas();
    const float w = atlas ? static_cast<float>(atlas->TextureWidth()) : 0.0f;
    const float h = atlas ? static_cast<float>(atlas->TextureHeight()) : 0.0f;
    if (!s || w <= 0.0f || h <= 0.0f)
        return OuterUv();
    // Borders move each edge inwards: in that example, BorderBottom 5 raises the bottom to 0.75.
    return {static_cast<float>(s->X + s->BorderLeft) / w,
            1.0f - static_cast<float>(s->Y + s->Height - s->BorderBottom) / h,
            static_cast<float>(s->X + s->Width - s->BorderRight) / w,
            1.0f - static_cast<float>(s->Y + s->BorderTop) / h};
}

Vector2 UiSprite::TileSize() const {
    const UiSpriteData* s = GetAtlasSprite();
    return s ? Vector2(static_cast<float>(s->Width), static_cast<float>(s->Height)) : LocalSize();
}

bool UiSprite::HasPicture() const {
    // Nothing to show until the atlas and the sprite are there.
    return GetAtlasSprite() != nullptr;
}

}  // namespace platform::ui
