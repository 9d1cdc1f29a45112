// Glyphs rasterised by FreeType from an outline font file (TrueType, OpenType, collections with a face
// index). Bold and italic are synthesised when the face has no such style of its own. A character
// the face lacks is taken from the first fallback face that has it (an emoji from a colour emoji
// font, drawn as coverage), else drawn as a white square.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GlyphSource.h"

namespace platform::ui {

class FreeTypeGlyphSource : public GlyphSource {
public:
    // std::runtime_error (with the path and FreeType's error) when the face cannot be opened; a
    // fallback that cannot be opened is left out.
    explicit FreeTypeGlyphSource(const std::string& path, int faceIndex = 0,
                                 const std::vector<std::string>& fallbacks = DefaultFallbacks());
    ~FreeTypeGlyphSource() override;
    FreeTypeGlyphSource(const FreeTypeGlyphSource&) = delete;
    FreeTypeGlyphSource& operator=(const FreeTypeGlyphSource&) = delete;

    // The system's faces for what a CJK face lacks, those installed: DejaVu Sans (symbols) and Noto
    // Color Emoji.
    static std::vector<std::string> DefaultFallbacks();

    // A glyph measured before is drawn from the outline the measure loaded.
    bool Render(char32_t character, int size, FontStyle style, RenderedGlyph& glyph) override;
    // Without drawing for an upright outline glyph the face draws in its own style: FreeType sets
    // the bitmap's box when it loads the outline, the box the drawing then fills. The loaded
    // outline is kept for a later Render (loading, hinting included, is most of a glyph's cost).
    bool Measure(char32_t character, int size, FontStyle style, RenderedGlyph& glyph,
                 bool& drawn) override;
    int Ascent(int size) override;
    // A visible character neither the face nor a fallback has: Render draws it as a white square.
    bool Lacks(char32_t character) override;
    std::string Description() const override { return description_; }
    // The face's family name ("DejaVu Sans").
    std::string FamilyName() const;

private:
    struct Face;
    // The face, or null with FreeType's error (0: FreeType did not start).
    static std::unique_ptr<Face> OpenFace(const std::string& path, int faceIndex, int& error);
    // The face that draws the character at the size, with the glyph's index in it (0: none).
    Face* FaceFor(char32_t character, int size, unsigned& index);
    std::unique_ptr<Face> face_;
    std::vector<std::unique_ptr<Face>> fallbacks_;
    std::string description_;
    // Outlines measured and not yet drawn; after the faces, so they go before them.
    struct Outlines;
    std::unique_ptr<Outlines> outlines_;
};

}  // namespace platform::ui
