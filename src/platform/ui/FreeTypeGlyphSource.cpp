#include "platform/ui/FreeTypeGlyphSource.h"

#include <stdexcept>

#include <ft2build.h>
#include <freetype/freetype.h>
#include <freetype/ftsynth.h>

#include "platform/base/Mathf.h"

namespace platform::ui {

struct FreeTypeGlyphSource::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int size = 0;  // pixel size currently set on the face

    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    bool SetSize(int pixels) {
        if (pixels == size)
            return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
            return false;
        size = pixels;
        return true;
    }
};

FreeTypeGlyphSource::FreeTypeGlyphSource(const std::string& path, int faceIndex)
    : face_(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face_->library) != 0)
        throw std::runtime_error("FreeType could not start");
    const FT_Error error = FT_New_Face(face_->library, path.c_str(), faceIndex, &face_->face);
    if (error != 0) {
        throw std::runtime_error("cannot open font " + path + " (face " +
                                 std::to_string(faceIndex) + "): FreeType error " +
                                 std::to_string(error));
    }
    description_ = path + "#" + std::to_string(faceIndex);
}

FreeTypeGlyphSource::~FreeTypeGlyphSource() = default;

std::string FreeTypeGlyphSource::FamilyName() const {
    return face_->face->family_name ? face_->face->family_name : "";
}

int FreeTypeGlyphSource::Ascent(int size) {
    if (size < 1 || !face_->SetSize(size))
        return 0;
    return static_cast<int>((face_->face->size->metrics.ascender + 63) >> 6);
}

namespace {

constexpr char32_t kReplacementMark = U'\u25A1';  // □

// Characters that draw nothing: controls, format marks, joiners and variation selectors.
bool Invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE01EF);
}

}  // namespace

bool FreeTypeGlyphSource::Lacks(char32_t c) {
    return !Invisible(c) && FT_Get_Char_Index(face_->face, static_cast<FT_ULong>(c)) == 0;
}

bool FreeTypeGlyphSource::Render(char32_t c, int size, FontStyle style, RenderedGlyph& g) {
    if (size < 1 || !face_->SetSize(size))
        return false;
    FT_Face face = face_->face;
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    // A visible character the face lacks (an emoji in a CJK face) is drawn as a white square, else
    // as the face's missing-glyph box (index 0), so that a text never loses a character silently.
    if (index == 0) {
        if (Invisible(c))
            return false;
        index = FT_Get_Char_Index(face, kReplacementMark);
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool faceItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    if ((style == FontStyle::Italic || style == FontStyle::BoldAndItalic) && !faceItalic)
        FT_GlyphSlot_Oblique(face->glyph);
    if ((style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !faceBold)
        FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g = RenderedGlyph{};
    g.BitmapWidth = static_cast<int>(bitmap.width);
    g.BitmapHeight = static_cast<int>(bitmap.rows);
    g.MinX = slot->bitmap_left;
    g.MaxX = slot->bitmap_left + g.BitmapWidth;
    g.MaxY = slot->bitmap_top;
    g.MinY = slot->bitmap_top - g.BitmapHeight;
    g.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.Coverage.resize(static_cast<size_t>(g.BitmapWidth) * static_cast<size_t>(g.BitmapHeight));
    for (int y = 0; y < g.BitmapHeight; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < g.BitmapWidth; ++x)
            g.Coverage[static_cast<size_t>(y * g.BitmapWidth + x)] = row[x];
    }
    return true;
}

}  // namespace platform::ui
