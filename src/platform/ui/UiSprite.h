// A widget showing one sprite of an atlas by name. The sprite may be set before its atlas (or the
// atlas may lack it): then nothing is drawn until both are there.
#pragma once

#include <string>

#include "platform/ui/ChildRef.h"
#include "platform/ui/UiBasicSprite.h"

namespace platform::ui {

class UiAtlas;
struct UiSpriteData;

class UiSprite : public UiBasicSprite {
public:
    UiSprite() = default;
    UiSprite(const UiSprite& other);
    PLATFORM_CLONABLE(UiSprite)

    UiAtlas* Atlas() const;
    void SetAtlas(UiAtlas* atlas);
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);
    // The atlas's record of the sprite, else nullptr.
    const UiSpriteData* GetAtlasSprite() const;
    // An atlas holding the sprite is set.
    bool IsValid() const { return GetAtlasSprite() != nullptr; }

    std::string MaterialName() const override;
    bool UsesMaterial(std::string_view name) const override;
    std::shared_ptr<UiImage> MainTexture() const override;
    Vector4 Border() const override;
    // The sprite's own size (simple and filled sprites), then the base's rounding.
    void MakePixelPerfect() override;

protected:
    Vector4 OuterUv() const override;
    Vector4 InnerUv() const override;
    Vector2 TileSize() const override;
    bool HasPicture() const override;

private:
    ChildRef<UiAtlas> atlas_;
    std::string spriteName_;
};

}  // namespace platform::ui
