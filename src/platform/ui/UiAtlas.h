// A sprite atlas: many named sprites cut from one texture (plus an optional alpha texture), drawn with
// one material. Lives as a component on an object (an atlas prefab), so it is known by that object's
// name. Loads its sprite list from a JSON description:
//
//   {"texture": "BoxAtlas.png", "alphaTexture": "BoxAtlas_A.png", "material": "BoxAtlas",
//    "width": 512, "height": 512,
//    "sprites": [{"name": "btn_ok", "x": 0, "y": 0, "width": 64, "height": 32,
//                 "border": [l, b, r, t], "padding": [l, b, r, t]}]}
//
// The texture names are what use counts key on; the pictures are read when the files exist.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSpriteData.h"

namespace platform::ui {

class UiAtlas : public Component {
public:
    UiAtlas() = default;
    UiAtlas(const UiAtlas& other);
    ~UiAtlas() override;
    PLATFORM_CLONABLE(UiAtlas)

    // Creates an object named `name` holding an atlas loaded from the JSON file (see above); texture
    // files are looked up next to it. std::runtime_error (with the path) for a file that cannot be
    // read or parsed.
    static UiAtlas* Load(const std::string& jsonPath, std::string name);
    // Fills this atlas from JSON text; texture files are looked up in `folder` when it is not empty.
    void LoadFromJson(std::string_view json, const std::string& folder = {});

    // The object's name.
    const std::string& Name() const;

    const std::vector<UiSpriteData>& Sprites() const { return sprites_; }
    void SetSprites(std::vector<UiSpriteData> sprites);
    void AddSprite(UiSpriteData sprite);
    // The sprite of that name, else nullptr.
    const UiSpriteData* GetSprite(std::string_view name) const;
    // Every sprite name in list order; with a fragment, those containing it.
    std::vector<std::string> GetListOfSprites(std::string_view fragment = {}) const;

    // The material the atlas draws with; empty means none (then it contributes no textures).
    const std::string& MaterialName() const { return material_; }
    void SetMaterialName(std::string material) { material_ = std::move(material); }
    const std::shared_ptr<UiImage>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<UiImage> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<UiImage>& AlphaTexture() const { return alphaTexture_; }
    void SetAlphaTexture(std::shared_ptr<UiImage> texture) { alphaTexture_ = std::move(texture); }
    // Names of the main ("_MainTex") and alpha ("_MainTex_A") textures, empty when absent.
    std::string MainTextureName() const;
    std::string AlphaTextureName() const;

    // Texture size in pixels (from the texture, else from the description).
    int TextureWidth() const;
    int TextureHeight() const;

private:
    std::vector<UiSpriteData> sprites_;
    std::string material_;
    std::shared_ptr<UiImage> texture_;
    std::shared_ptr<UiImage> alphaTexture_;
    int width_ = 0;  // from the description, when no texture is loaded
    int height_ = 0;
};

}  // namespace platform::ui
