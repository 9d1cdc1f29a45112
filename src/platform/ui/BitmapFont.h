// A font whose glyphs are drawn into a texture beforehand: a glyph table with kerning, a default size,
// optional symbols drawn from an atlas, and the texture (or atlas sprite) holding the glyphs. A font
// may hand its work to a replacement font, or stand for a dynamic font. Loads the plain-text font
// description that bitmap font tools write ("info", "common", "page", "char", "kerning" lines), with
// "symbol sequence=... sprite=..." lines for symbols.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "platform/ui/BitmapGlyph.h"
#include "platform/ui/FontSymbol.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/Vector4.h"

namespace platform::ui {

class DynamicFont;
class UiAtlas;

class BitmapFont {
public:
    explicit BitmapFont(std::string name);

    // Reads a font description; the page texture is looked up next to it (names may only point inside
    // that folder). std::runtime_error with the path and line for a file that cannot be read or parsed.
    static std::shared_ptr<BitmapFont> Load(const std::string& path, std::string name);
    void Parse(std::string_view text, const std::string& folder = {});

    const std::string& Name() const { return name_; }

    // Pixel size the glyphs were made at.
    int DefaultSize() const { return defaultSize_; }
    void SetDefaultSize(int size) { defaultSize_ = size; }
    int LineHeight() const { return lineHeight_; }
    // From the top of the line to the baseline.
    int BaseOffset() const { return baseOffset_; }
    int TexWidth() const;
    int TexHeight() const;

    const BitmapGlyph* GetGlyph(int character) const;
    BitmapGlyph& GetOrAddGlyph(int character);
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

    bool HasSymbols() const { return !symbols_.empty(); }
    const std::vector<FontSymbol>& Symbols() const { return symbols_; }
    void AddSymbol(std::u16string sequence, std::string spriteName);
    void RemoveSymbol(std::u16string_view sequence);
    // The first symbol whose sequence starts at `offset` of text[0, length) and whose sprite the
    // symbol atlas holds, else nullptr.
    const FontSymbol* MatchSymbol(std::u16string_view text, int offset, int length);

    // The atlas the symbols (and, for a font packed into an atlas, the glyphs) come from.
    UiAtlas* Atlas() const { return atlas_.Get(); }
    void SetAtlas(UiAtlas* atlas);
    // The sprite of the atlas that holds the glyphs, when the font lives in an atlas.
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    const std::shared_ptr<UiImage>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<UiImage> texture) { texture_ = std::move(texture); }
    // Where the glyphs lie in the texture, 0..1 (x, y, width, height); the whole texture by default.
    const Vector4& UvRect() const { return uvRect_; }
    void SetUvRect(const Vector4& rect) { uvRect_ = rect; }
    std::string MaterialName() const;

    bool PackedFontShader() const { return packed_; }
    void SetPackedFontShader(bool packed) { packed_ = packed; }
    bool PremultipliedAlphaShader() const { return premultiplied_; }
    void SetPremultipliedAlphaShader(bool premultiplied) { premultiplied_ = premultiplied; }

    // A font that does the work instead (followed to the end of the chain).
    const std::shared_ptr<BitmapFont>& Replacement() const { return replacement_; }
    void SetReplacement(std::shared_ptr<BitmapFont> font);
    const BitmapFont* Resolved() const;
    // The dynamic font this font stands for, when it is one.
    const std::shared_ptr<DynamicFont>& DynamicFontRef() const { return dynamic_; }
    void SetDynamicFont(std::shared_ptr<DynamicFont> font) { dynamic_ = std::move(font); }

private:
    std::string name_;
    int defaultSize_ = 16;
    int lineHeight_ = 16;
    int baseOffset_ = 0;
    int texWidth_ = 0;
    int texHeight_ = 0;
    std::map<int, BitmapGlyph> glyphs_;
    std::vector<FontSymbol> symbols_;
    WeakRef<UiAtlas> atlas_;
    std::string spriteName_;
    std::shared_ptr<UiImage> texture_;
    Vector4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
    bool packed_ = false;
    bool premultiplied_ = false;
    std::shared_ptr<BitmapFont> replacement_;
    std::shared_ptr<DynamicFont> dynamic_;
};

}  // namespace platform::ui
