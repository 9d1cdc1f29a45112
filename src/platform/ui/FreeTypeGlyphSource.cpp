/*
 * Turns characters into coverage bitmaps with FreeType, taking each from the main font or, failing
 * that, from the first fallback that has it. Layout calls Measure, which loads an outline, reads
 * its box and keeps a copy; a later Render of the same character, size and style takes that copy
 * and rasterises it without loading again. Colour strikes and synthesised styles skip the table
 * and are drawn in full. Faces carry a current size and one glyph slot that each load overwrites,
 * so even measuring changes shared state.
 */
#include "platform/ui/FreeTypeGlyphSource.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include <ft2build.h>
#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftsynth.h>

#include "platform/base/Mathf.h"

namespace platform::ui {

// Each face owns a FreeType library of its own. Both handles start null, so a face that failed
// halfway through opening is still released correctly.
struct FreeTypeGlyphSource::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int size = 0;  // pixel size currently set on the face

    // The face goes first: closing the library destroys the faces still open in it, and the face
    // handle would then dangle.
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    // Outline faces scale to the size; a bitmap-only face (colour emoji) keeps its one strike,
    // which Render scales.
    bool SetSize(int pixels) {
        // The initial 0 matches no size the callers pass, as they refuse sizes below 1, so the
        // first call does set the face.
        if (pixels == size)
            return true;
        // The size recorded below is the one asked for, not the strike's own; Render gets the
        // strike's from the face's metrics.
        if (!FT_IS_SCALABLE(face)) {
            if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0)
                return false;
        } else if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
            return false;
        }
        size = pixels;
        return true;
    }
};

// Keyed by character, size and style. Bounded: a layout that tries many sizes measures glyphs it
// never draws, and a full table is simply dropped (a later draw loads the glyph again).
struct FreeTypeGlyphSource::Outlines {
    static constexpr std::size_t Most = 512;
    std::unordered_map<std::uint64_t, FT_Glyph> glyphs;

    // The character sits from bit 32 up, the size in bits 8 to 23 and the style in the low byte:
    // 'A' at size 16 in Bold gives 0x4100001001.
    static std::uint64_t Key(char32_t c, int size, FontStyle style) {
        return (static_cast<std::uint64_t>(c) << 32) |
               (static_cast<std::uint64_t>(static_cast<std::uint16_t>(size)) << 8) |
               static_cast<std::uint64_t>(static_cast<std::uint8_t>(style));
    }
    // The outline, taken out of the table (the caller owns it), or null.
    FT_Glyph Take(std::uint64_t key) {
        const auto it = glyphs.find(key);
        if (it == glyphs.end())
            return nullptr;
        // The entry is erased without freeing the glyph, so Clear cannot free what the caller now
        // owns.
        FT_Glyph glyph = it->second;
        glyphs.erase(it);
        return glyph;
    }
    // Copies the glyph out of the slot, since the next load on that face overwrites it. If the
    // copy fails, nothing is stored and a later Render loads the glyph itself.
    void Keep(std::uint64_t key, FT_GlyphSlot slot) {
        if (glyphs.size() >= Most)
            Clear();
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(slot, &glyph) != 0)
            return;
        // A new key starts as null; measuring the same glyph twice finds the earlier copy here,
        // which has to be freed before it is replaced.
        FT_Glyph& held = glyphs[key];
        if (held != nullptr)
            FT_Done_Glyph(held);
        held = glyph;
    }
    void Clear() {
        for (auto& [key, glyph] : glyphs)
            FT_Done_Glyph(glyph);
        glyphs.clear();
    }
    // Kept glyphs refer to the library of the face they came from, so they need freeing while that
    // library is open.
    ~Outlines() { Clear(); }
};

namespace {

constexpr char32_t kReplacementMark = U'\u25A1';  // □

// Characters that draw nothing: controls, format marks, joiners and variation selectors.
bool Invisible(char32_t c) {
    // These are not searched for in the fallbacks and get no replacement mark, though one the main
    // face has a glyph for is still drawn from it.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0000 && c <= 0xE01EF);
}

// FreeType returns index 0 for a character the face does not map.
bool Has(FT_Face face, char32_t c) {
    return FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) != 0;
}

// A colour strike (BGRA) scaled to `scale` and turned into coverage: the alpha, lightened where
// the picture is light, so that the shape keeps its dark features in the text's colour.
void ColourToCoverage(const FT_GlyphSlot slot, float scale, RenderedGlyph& g) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const int sw = static_cast<int>(bitmap.width), sh = static_cast<int>(bitmap.rows);
    // At least one pixel each way, so a strike scaled far down keeps a bitmap and the divisions
    // below have no zero divisor.
    g.BitmapWidth = std::max(1, Mathf::RoundToInt(static_cast<float>(sw) * scale));
    g.BitmapHeight = std::max(1, Mathf::RoundToInt(static_cast<float>(sh) * scale));
    g.MinX = Mathf::RoundToInt(static_cast<float>(slot->bitmap_left) * scale);
    g.MaxX = g.MinX + g.BitmapWidth;
    g.MaxY = Mathf::RoundToInt(static_cast<float>(slot->bitmap_top) * scale);
    g.MinY = g.MaxY - g.BitmapHeight;
    // The slot's advance is in 1/64 pixel, hence the division before scaling.
    g.Advance = Mathf::RoundToInt(static_cast<float>(slot->advance.x) / 64.0f * scale);
    g.Coverage.assign(static_cast<size_t>(g.BitmapWidth) * static_cast<size_t>(g.BitmapHeight), 0);
    for (int y = 0; y < g.BitmapHeight; ++y) {
        // Each target pixel averages a block of source pixels: 128 rows shrunk to 32 make row 1
        // cover source rows 4 to 7. When enlarging, the max keeps the block at one row or more.
        const int y0 = y * sh / g.BitmapHeight,
                  y1 = std::max(y0 + 1, (y + 1) * sh / g.BitmapHeight);
        for (int x = 0; x < g.BitmapWidth; ++x) {
            const int x0 = x * sw / g.BitmapWidth,
                      x1 = std::max(x0 + 1, (x + 1) * sw / g.BitmapWidth);
            float sum = 0.0f;
            int n = 0;
            for (int sy = y0; sy < y1 && sy < sh; ++sy) {
                const unsigned char* row =
                    bitmap.buffer + static_cast<ptrdiff_t>(sy) * bitmap.pitch;
                for (int sx = x0; sx < x1 && sx < sw; ++sx) {
                    const unsigned char* px = row + sx * 4;  // B, G, R, A (premultiplied)
                    const float a = static_cast<float>(px[3]) / 255.0f;
                    // The colours are premultiplied, so dividing by alpha restores the real
                    // brightness; otherwise a translucent white would pass for a dark colour.
                    // Alpha 0 is handled apart to avoid dividing by zero.
                    const float lum =
                        a > 0.0f
                            ? (0.0722f * px[0] + 0.7152f * px[1] + 0.2126f * px[2]) / (255.0f * a)
                            : 0.0f;
                    // Opaque black gives full coverage and opaque white about 0.4, so light areas
                    // fade but stay visible.
                    sum += a * (1.0f - 0.6f * std::min(1.0f, lum));
                    ++n;
                }
            }
            // An empty strike yields no samples; the divisor of 1 then makes the coverage 0.
            g.Coverage[static_cast<size_t>(y * g.BitmapWidth + x)] = static_cast<std::uint8_t>(
                std::clamp(sum / static_cast<float>(std::max(1, n)), 0.0f, 1.0f) * 255.0f);
        }
    }
}

}  // namespace

// On failure returns null with FreeType's code in error, and the partly filled Face releases what
// it had opened.
std::unique_ptr<FreeTypeGlyphSource::Face> FreeTypeGlyphSource::OpenFace(const std::string& path,
                                                                         int faceIndex,
                                                                         int& error) {
    auto face = std::make_unique<Face>();
    error = FT_Init_FreeType(&face->library);
    if (error != 0)
        return nullptr;
    error = FT_New_Face(face->library, path.c_str(), faceIndex, &face->face);
    if (error != 0)
        return nullptr;
    return face;
}

// The order is the order of preference, as FaceFor takes the first match. The error_code overload
// makes an unreadable path count as absent instead of throwing.
std::vector<std::string> FreeTypeGlyphSource::DefaultFallbacks() {
    std::vector<std::string> found;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored))
            found.emplace_back(path);
    }
    return found;
}

// The main font has to open, else this throws; a fallback that does not open is left out quietly.
FreeTypeGlyphSource::FreeTypeGlyphSource(const std::string& path, int faceIndex,
                                         const std::vector<std::string>& fallbacks)
    : outlines_(std::make_unique<Outlines>()) {
    int error = 0;
    face_ = OpenFace(path, faceIndex, error);
    if (!face_) {
        if (error == 0)
            throw std::runtime_error("FreeType could not start");
        throw std::runtime_error("cannot open font " + path + " (face " +
                                 std::to_string(faceIndex) + "): FreeType error " +
                                 std::to_string(error));
    }
    for (const std::string& other : fallbacks) {
        // The main font's own file is not opened again as a fallback, whichever face index was
        // asked for.
        if (other == path)
            continue;
        if (auto face = OpenFace(other, 0, error))
            fallbacks_.push_back(std::move(face));
    }
    description_ = path + "#" + std::to_string(faceIndex);
}

FreeTypeGlyphSource::~FreeTypeGlyphSource() = default;

// FreeType leaves the name null when the font has none, and a string cannot be built from null.
std::string FreeTypeGlyphSource::FamilyName() const {
    return face_->face->family_name ? face_->face->family_name : "";
}

// Rounds up from 1/64 pixel: 928 (14.5 pixels) gives (928 + 63) >> 6 = 15. Only the main face
// counts, so fallback glyphs do not move the baseline.
int FreeTypeGlyphSource::Ascent(int size) {
    if (size < 1 || !face_->SetSize(size))
        return 0;
    return static_cast<int>((face_->face->size->metrics.ascender + 63) >> 6);
}

// True for characters Render would show as a replacement mark or missing-glyph box.
bool FreeTypeGlyphSource::Lacks(char32_t c) {
    if (Invisible(c) || Has(face_->face, c))
        return false;
    return std::none_of(fallbacks_.begin(), fallbacks_.end(),
                        [c](const auto& f) { return Has(f->face, c); });
}

// Picks the face for a character and writes the glyph's index in that face; the two belong
// together, since indices differ between fonts. The face comes back already set to the size, ready
// for loading.
FreeTypeGlyphSource::Face* FreeTypeGlyphSource::FaceFor(char32_t c, int size, unsigned& index) {
    Face* from = face_.get();
    index = FT_Get_Char_Index(from->face, static_cast<FT_ULong>(c));
    if (index == 0 && !Invisible(c)) {
        for (const auto& fallback : fallbacks_) {
            const FT_UInt found = FT_Get_Char_Index(fallback->face, static_cast<FT_ULong>(c));
            if (found != 0) {
                from = fallback.get();
                index = found;
                break;
            }
        }
    }
    if (!from->SetSize(size))
        return nullptr;
    // A visible character no face has (an emoji without the emoji font) is drawn as a white square,
    // else as the face's missing-glyph box (index 0), so that a text never loses a character
    // silently.
    if (index == 0) {
        if (Invisible(c))
            return nullptr;
        // Still the main face here, because a fallback is chosen only together with a non-zero
        // index.
        index = FT_Get_Char_Index(from->face, kReplacementMark);
    }
    return from;
}

namespace {

// The coverage of an outline kept by Measure, which filled the box and advance alike: the same
// rasteriser on the same outline (consumed).
bool RenderMeasured(FT_Glyph outline, RenderedGlyph& g) {
    // A detached glyph holds its advance in 16.16, the slot in 26.6. Shifting by 10 first gives
    // the same rounding as Measure: 8.5 pixels is 557056, then 544, then (544 + 32) >> 6 = 9. It
    // is read now because the conversion below frees the outline.
    const int advance = static_cast<int>(((outline->advance.x >> 10) + 32) >> 6);
    // On success the outline is destroyed and the pointer refers to the new bitmap glyph; on
    // failure it is still the outline, freed here.
    if (FT_Glyph_To_Bitmap(&outline, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(outline);
        return false;
    }
    const FT_BitmapGlyphRec* drawn = reinterpret_cast<FT_BitmapGlyph>(outline);
    const FT_Bitmap& bitmap = drawn->bitmap;
    g = RenderedGlyph{};
    g.BitmapWidth = static_cast<int>(bitmap.width);
    g.BitmapHeight = static_cast<int>(bitmap.rows);
    g.MinX = drawn->left;
    g.MaxX = drawn->left + g.BitmapWidth;
    g.MaxY = drawn->top;
    g.MinY = drawn->top - g.BitmapHeight;
    g.Advance = advance;
    g.Coverage.resize(static_cast<size_t>(g.BitmapWidth) * static_cast<size_t>(g.BitmapHeight));
    for (int y = 0; y < g.BitmapHeight; ++y) {
        // Rows are a pitch apart, which may differ from the width, while Coverage is packed
        // without gaps.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < g.BitmapWidth; ++x)
            g.Coverage[static_cast<size_t>(y * g.BitmapWidth + x)] = row[x];
    }
    FT_Done_Glyph(outline);
    return true;
}

}  // namespace

// Fills the box and advance, and sets drawn when the coverage was filled as well, so the caller
// knows whether Render is still needed.
bool FreeTypeGlyphSource::Measure(char32_t c, int size, FontStyle style, RenderedGlyph& g,
                                  bool& drawn) {
    drawn = false;
    if (size < 1)
        return false;
    unsigned index = 0;
    Face* from = FaceFor(c, size, index);
    if (from == nullptr)
        return false;
    FT_Face face = from->face;
    // The flags are those of the face chosen, possibly a fallback, so a style is synthesised just
    // where that face lacks it.
    const bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool faceItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    const bool oblique =
        (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) && !faceItalic;
    const bool embolden =
        (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !faceBold;
    // A synthesised style or a colour glyph changes the box after loading: drawn to be exact.
    if (!FT_IS_SCALABLE(face) || oblique || embolden) {
        drawn = true;
        return Render(c, size, style, g);
    }
    // Without a render flag this gives the outline and its box but no pixels.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    g = RenderedGlyph{};
    g.BitmapWidth = static_cast<int>(slot->bitmap.width);
    g.BitmapHeight = static_cast<int>(slot->bitmap.rows);
    g.MinX = slot->bitmap_left;
    g.MaxX = slot->bitmap_left + g.BitmapWidth;
    g.MaxY = slot->bitmap_top;
    g.MinY = slot->bitmap_top - g.BitmapHeight;
    g.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // Only glyphs without a synthesised style get here, which is why RenderMeasured can rasterise
    // the copy as it is.
    outlines_->Keep(Outlines::Key(c, size, style), slot);
    return true;
}

bool FreeTypeGlyphSource::Render(char32_t c, int size, FontStyle style, RenderedGlyph& g) {
    if (size < 1)
        return false;
    // Taking the outline uses it up: a second Render of the same glyph goes through the full load
    // below.
    if (FT_Glyph outline = outlines_->Take(Outlines::Key(c, size, style)))
        return RenderMeasured(outline, g);
    unsigned index = 0;
    Face* from = FaceFor(c, size, index);
    if (from == nullptr)
        return false;
    FT_Face face = from->face;
    // A face without outlines is accepted only for BGRA strikes; the y_ppem test guards the
    // division. Size 32 from a strike of 128 gives a scale of 0.25.
    if (!FT_IS_SCALABLE(face)) {
        if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0 ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || face->size->metrics.y_ppem == 0)
            return false;
        g = RenderedGlyph{};
        ColourToCoverage(face->glyph,
                         static_cast<float>(size) / static_cast<float>(face->size->metrics.y_ppem),
                         g);
        return true;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool faceItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    // Slanting and emboldening alter the outline, so they have to come before rasterising;
    // emboldening may also widen the advance, which is therefore read afterwards.
    if ((style == FontStyle::Italic || style == FontStyle::BoldAndItalic) && !faceItalic)
        FT_GlyphSlot_Oblique(face->glyph);
    if ((style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !faceBold)
        FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    // The slot belongs to the face and its bitmap lasts until the next load, so the pixels are
    // copied out.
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
