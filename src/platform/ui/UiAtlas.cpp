/*
 * Builds an atlas from a JSON description and answers lookups on its sprites, material and
 * textures. Load reads the file, creates the object that carries the component, and passes the
 * text to LoadFromJson, which gathers everything in locals before it touches the members. Texture
 * names and sizes are derived on request from the image, the material name and the described size,
 * so the setters need no recalculation.
 */
#include "platform/ui/UiAtlas.h"

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/SafeName.h"

namespace platform::ui {

namespace {

int IntAt(const nlohmann::json& j, const char* key) {
    return j.contains(key) ? j.at(key).get<int>() : 0;
}

// Four sides as [left, bottom, right, top].
void ReadSides(const nlohmann::json& j, const char* key, int& l, int& b, int& r, int& t) {
    // An absent key leaves the four outputs as the caller had them, here the defaults of
    // UiSpriteData. [4, 6, 5, 8] gives left 4, bottom 6, right 5, top 8.
    if (!j.contains(key))
        return;
    const auto& a = j.at(key);
    if (!a.is_array() || a.size() != 4)
        throw std::runtime_error(std::string("\"") + key + "\" must hold four numbers");
    l = a[0].get<int>();
    b = a[1].get<int>();
    r = a[2].get<int>();
    t = a[3].get<int>();
}

// A texture named by the description: its picture when the file is there (names may only point
// inside the atlas's folder), else the name alone.
std::shared_ptr<UiImage> TextureFor(const std::string& file, const std::string& folder, int width,
                                    int height) {
    // The folder and extension are dropped, so "BoxAtlas.png" is known as "BoxAtlas" whether or
    // not its picture is found.
    const std::string name = std::filesystem::path(file).stem().string();
    if (!folder.empty()) {
        const std::filesystem::path path = SafeName::ResolveUnder(folder, file);
        if (Files::Exists(path))
            return UiImage::LoadPng(path.string(), name);
    }
    // The described size is used just here; a picture that was loaded does not receive it.
    return UiImage::Named(name, width, height);
}

}  // namespace

// The sprite list is copied, while the images are shared through their pointers: a change made
// inside an image shows in both atlases, but SetTexture on one leaves the other alone.
UiAtlas::UiAtlas(const UiAtlas& other)
    : Component(other),
      sprites_(other.sprites_),
      material_(other.material_),
      texture_(other.texture_),
      alphaTexture_(other.alphaTexture_),
      width_(other.width_),
      height_(other.height_) {}

UiAtlas::~UiAtlas() = default;

UiAtlas* UiAtlas::Load(const std::string& jsonPath, std::string name) {
    std::string text;
    try {
        // Reading comes before the object is created, so an unreadable file leaves nothing to
        // clean up.
        text = Files::ReadAllText(jsonPath);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read atlas " + jsonPath + ": " + e.what());
    }
    GameObject* object = GameObject::Create(std::move(name));
    auto* atlas = object->AddComponent<UiAtlas>();
    try {
        atlas->LoadFromJson(text, std::filesystem::path(jsonPath).parent_path().string());
    } catch (const std::exception& e) {
        // The object exists by now, so it is destroyed before the error goes on to the caller, who
        // gets no pointer to it.
        GameObject::DestroyImmediate(object);
        throw std::runtime_error("bad atlas " + jsonPath + ": " + e.what());
    }
    return atlas;
}

void UiAtlas::LoadFromJson(std::string_view json, const std::string& folder) {
    const nlohmann::json j = nlohmann::json::parse(json);  // throws on malformed text
    std::vector<UiSpriteData> sprites;
    // "sprites" and each sprite's "name" are required, as at() throws without them; missing
    // positions and sizes become 0.
    for (const auto& s : j.at("sprites")) {
        UiSpriteData d;
        d.Name = s.at("name").get<std::string>();
        d.X = IntAt(s, "x");
        d.Y = IntAt(s, "y");
        d.Width = IntAt(s, "width");
        d.Height = IntAt(s, "height");
        if (d.Width < 0 || d.Height < 0)
            throw std::runtime_error("sprite \"" + d.Name + "\" has a negative size");
        ReadSides(s, "border", d.BorderLeft, d.BorderBottom, d.BorderRight, d.BorderTop);
        ReadSides(s, "padding", d.PaddingLeft, d.PaddingBottom, d.PaddingRight, d.PaddingTop);
        sprites.push_back(std::move(d));
    }
    const int width = IntAt(j, "width");
    const int height = IntAt(j, "height");
    std::shared_ptr<UiImage> texture, alpha;
    if (j.contains("texture"))
        texture = TextureFor(j.at("texture").get<std::string>(), folder, width, height);
    if (j.contains("alphaTexture"))
        alpha = TextureFor(j.at("alphaTexture").get<std::string>(), folder, width, height);
    // Only now that everything parsed does the atlas change.
    sprites_ = std::move(sprites);
    width_ = width;
    height_ = height;
    texture_ = std::move(texture);
    alphaTexture_ = std::move(alpha);
    // Without a "material" key the main texture's name serves. With neither, the material is empty
    // and both texture name getters return empty strings.
    material_ = j.contains("material") ? j.at("material").get<std::string>()
                                       : (texture_ ? texture_->Name : "");
}

const std::string& UiAtlas::Name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return GetGameObject() ? GetGameObject()->Name() : none;
}

void UiAtlas::SetSprites(std::vector<UiSpriteData> sprites) {
    sprites_ = std::move(sprites);
}

void UiAtlas::AddSprite(UiSpriteData sprite) {
    sprites_.push_back(std::move(sprite));
}

// Scans in list order, so the first of two sprites with the same name wins. The pointer leads into
// sprites_: adding, replacing or reloading sprites can leave it dangling, so don't keep it across
// those calls.
const UiSpriteData* UiAtlas::GetSprite(std::string_view name) const {
    for (const auto& s : sprites_) {
        if (s.Name == name)
            return &s;
    }
    return nullptr;
}

std::vector<std::string> UiAtlas::GetListOfSprites(std::string_view fragment) const {
    std::vector<std::string> names;
    for (const auto& s : sprites_) {
        if (fragment.empty() || s.Name.find(fragment) != std::string::npos)
            names.push_back(s.Name);
    }
    return names;
}

std::string UiAtlas::MainTextureName() const {
    return material_.empty() || !texture_ ? "" : texture_->Name;
}

std::string UiAtlas::AlphaTextureName() const {
    return material_.empty() || !alphaTexture_ ? "" : alphaTexture_->Name;
}

int UiAtlas::TextureWidth() const {
    // An image whose width is not yet known (0) falls back to the described width; TextureHeight
    // decides separately by the same rule.
    return texture_ && texture_->Width > 0 ? texture_->Width : width_;
}

int UiAtlas::TextureHeight() const {
    return texture_ && texture_->Height > 0 ? texture_->Height : height_;
}

}  // namespace platform::ui
