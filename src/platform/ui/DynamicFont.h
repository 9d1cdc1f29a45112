// An outline font rendered on demand: characters requested at a size and style are rasterised by its
// glyph source into the font texture (white, coverage in alpha), after which their character
// information is known. When the texture must grow, every glyph is packed again and TextureRebuilt
// is raised, so labels using the font fill their geometry again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/ui/CharacterInfo.h"
#include "platform/ui/GlyphSource.h"
#include "platform/ui/UiCallback.h"
#include "platform/ui/UiImage.h"

namespace platform::ui {

class DynamicFont {
public:
    DynamicFont(std::string name, std::shared_ptr<GlyphSource> source);
    DynamicFont(const DynamicFont&) = delete;
    DynamicFont& operator=(const DynamicFont&) = delete;

    // A font on a FreeType face (std::runtime_error when it cannot be opened).
    static std::shared_ptr<DynamicFont> LoadFile(const std::string& path, std::string name,
                                                 int faceIndex = 0);
    // A font of fixed metrics (see FixedGlyphSource).
    static std::shared_ptr<DynamicFont> Fixed(std::string name = "Fixed");

    const std::string& Name() const { return name_; }
    // The material labels with this font draw with.
    std::string MaterialName() const { return "Font/" + name_; }
    bool IsMaterial(std::string_view name) const {
        return name.size() == 5 + name_.size() && name.starts_with("Font/") &&
               name.substr(5) == name_;
    }
    GlyphSource& Source() const { return *source_; }

    // Renders the characters (UTF-8 text) into the texture at the size and style.
    void RequestCharactersInTexture(std::string_view text, int size,
                                    FontStyle style = FontStyle::Normal);
    void RequestCharactersInTexture(std::u32string_view characters, int size,
                                    FontStyle style = FontStyle::Normal);
    // Information of a character requested before; false when it was not, or the font lacks it.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size,
                          FontStyle style = FontStyle::Normal) const;
    // Measures the characters at the size and style without putting them into the texture: a
    // layout trying sizes to fit draws only the one it prints. A measured character requested
    // later is placed without being measured again.
    void MeasureCharacters(std::u32string_view characters, int size,
                           FontStyle style = FontStyle::Normal);
    // The box and advance of a character requested or measured before (no texture coordinates);
    // false when it was neither, or the font lacks it.
    bool GetCharacterMetrics(char32_t character, CharacterInfo& info, int size,
                             FontStyle style = FontStyle::Normal) const;
    // Names this font's texture layout, unique across fonts: a new value whenever glyphs already
    // requested move in the texture (their character information changes), so callers may keep
    // what GetCharacterInfo answered while it stays the same.
    std::uint64_t Layout() const { return layout_; }
    // Height above the baseline at the size (pixels).
    int Ascent(int size) const;

    // The font texture; its size and pixels change as characters are added.
    const std::shared_ptr<UiImage>& Texture() const { return texture_; }

    UiCallback<DynamicFont&> TextureRebuilt;
    // Raised for every font whose texture was rebuilt.
    static UiCallback<DynamicFont&>& AnyTextureRebuilt();

private:
    using Key = std::tuple<char32_t, int, int>;  // character, size, style
    struct Slot {
        RenderedGlyph Glyph;
        bool Present = false;  // the source had a glyph
        int X = 0;             // position in the texture (top-left, pixels)
        int Y = 0;
    };

    bool Place(Slot& slot);
    void Repack(int width, int height);
    void Blit(const Slot& slot);

    std::string name_;
    std::shared_ptr<GlyphSource> source_;
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            const auto [c, size, style] = k;
            std::uint64_t h = (static_cast<std::uint64_t>(c) << 32) ^
                              (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size)) << 8) ^
                              static_cast<std::uint64_t>(static_cast<std::uint32_t>(style));
            h *= 0x9E3779B97F4A7C15ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };

    // Packing follows the ordered map (a repack places glyphs in key order); the hashed index
    // over its nodes answers the per-character lookups of every label fill.
    std::map<Key, Slot> slots_;
    std::unordered_map<Key, Slot*, KeyHash> index_;
    struct Measured {
        RenderedGlyph Glyph;  // its coverage too when the source drew it to measure it
        bool Present = false;
        bool Drawn = false;
    };
    std::unordered_map<Key, Measured, KeyHash> measured_;  // not in the texture (yet)
    std::shared_ptr<UiImage> texture_;
    std::shared_ptr<RgbaImage> pixels_;
    std::uint64_t layout_ = 0;
    int penX_ = 0;  // shelf packing: next free x in the current row
    int penY_ = 0;  // top of the current row
    int rowHeight_ = 0;
    mutable std::map<int, int> ascents_;
};

}  // namespace platform::ui
