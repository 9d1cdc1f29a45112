// Glyphs rasterised by FreeType from an outline font file (TrueType, OpenType, collections with a face
// index). Bold and italic are synthesised when the face has no such style of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/GlyphSource.h"

namespace platform::ui {

class FreeTypeGlyphSource : public GlyphSource {
public:
    // std::runtime_error (with the path and FreeType's error) when the face cannot be opened.
    explicit FreeTypeGlyphSource(const std::string& path, int faceIndex = 0);
    ~FreeTypeGlyphSource() override;
    FreeTypeGlyphSource(const FreeTypeGlyphSource&) = delete;
    FreeTypeGlyphSource& operator=(const FreeTypeGlyphSource&) = delete;

    bool Render(char32_t character, int size, FontStyle style, RenderedGlyph& glyph) override;
    int Ascent(int size) override;
    // A visible character the face has no glyph for: Render draws it as a white square.
    bool Lacks(char32_t character) override;
    std::string Description() const override { return description_; }
    // The face's family name ("DejaVu Sans").
    std::string FamilyName() const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
    std::string description_;
};

}  // namespace platform::ui
