/*
 * Measures, wraps and splits text into lines for a bitmap or dynamic font, reading bracket markup
 * and picture symbols on the way. Settings, the shared glyph and the colour stack are static, so
 * each call works with whatever was written last. Update turns the settings into final sizes and
 * must run before the walks; Prepare then hands the dynamic font the characters a text needs. The
 * walks step over UTF-16 code units, skip tags through ParseSymbol, look for symbols through
 * FindSymbol, and otherwise add up glyph widths against regionWidth.
 */
#include "ui/text/NewUIText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/base/Mathf.h"
#include "platform/base/Utf.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/CharacterInfo.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/FontSymbol.h"
#include "platform/ui/LineBreak.h"
#include "platform/ui/UiAtlas.h"

namespace Orvex::UI {

using platform::Mathf;
using platform::ui::BitmapGlyph;
using platform::ui::CharacterInfo;

namespace {

// The opener of escaped markup is followed by a word joiner, which the engine never draws or measures.
constexpr char16_t WordJoiner = 0x2060;

// The one rounding shared by the measuring, wrapping and line-listing walks. If one of them
// rounded differently, a glyph on the region's edge could break the line in one walk and stay on
// it in another.
int RoundTextPixels(float f) {
    return Mathf::RoundToInt(f);
}

// A character that is no hex digit counts as 15 instead of failing. Callers that must reject such
// input test IsHex first, or encode the parsed colour again and compare it with the source.
int HexValue(char16_t ch) {
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return 15;
}

// A digit past the end of the text counts like any other non-digit.
int HexAt(std::u16string_view text, int at) {
    return at >= 0 && at < static_cast<int>(text.size()) ? HexValue(text[static_cast<size_t>(at)])
                                                         : 15;
}

// Reads two digits starting at the given position, the high one first: "80" is 16 * 8 + 0 = 128,
// about 0.502 after scaling, and "FF" is 255, about 1.0.
float Channel(std::u16string_view text, int at) {
    return static_cast<float>(16 * HexAt(text, at) + HexAt(text, at + 1)) * 0.003921569f;
}

// Pads with zeros to the given number of digits and writes upper case, so 10 with two digits gives
// "0A". A 32-bit value needs at most eight digits, which the buffer holds with its terminator.
std::string Hex(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// Red goes in the top byte and alpha in the lowest, so dropping the low eight bits leaves a plain
// RGB value. Channels outside 0 to 1 are clamped before packing, as an oversized one would spill
// into its neighbour's bits.
std::uint32_t Pack(const NewUIText::Color& c) {
    auto b = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(RoundTextPixels(v * 255.0f), 0, 255));
    };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

// Compares an encoded colour with its source text, ignoring the case of the source's ASCII
// letters. This is what turns down false colours: "zz0000" parses as if it were "ff0000", encodes
// to "FF0000", and no longer matches what was written.
bool SameUpper(std::string_view encoded, std::u16string_view text) {
    if (encoded.size() != text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != static_cast<unsigned char>(encoded[i]))
            return false;
    }
    return true;
}

// The position in the table is the case number in ParseSymbol's first switch, so the two must be
// changed together. The match is exact and lower case; -1 means no such tag.
int ThreeCharTag(std::u16string_view tag) {
    static constexpr std::u16string_view tags[] = {u"[b]", u"[i]", u"[u]", u"[s]",
                                                   u"[c]", u"[r]", u"[m]", u"[j]"};
    for (int i = 0; i < 8; ++i) {
        if (tags[i] == tag)
            return i;
    }
    return -1;
}

// Keeps the same order as the opening tags, and its positions are the case numbers of the second
// switch in ParseSymbol.
int ClosingTag(std::u16string_view tag) {
    static constexpr std::u16string_view tags[] = {u"[/b]", u"[/i]", u"[/u]", u"[/s]",
                                                   u"[/c]", u"[/r]", u"[/m]", u"[/j]"};
    for (int i = 0; i < 8; ++i) {
        if (tags[i] == tag)
            return i;
    }
    return -1;
}

// A count of zero or less adds nothing, which lets WrapText pass an empty pending range without
// testing for it. The start must lie within the text, since substr throws beyond its end.
void Append(std::u16string& out, std::u16string_view text, int start, int count) {
    if (count > 0)
        out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

void AppendAscii(std::u16string& out, std::string_view ascii) {
    for (char c : ascii)
        out.push_back(static_cast<char16_t>(c));
}

// Closes every carried colour before the last output character and opens them again after it.
void CarryColors(std::u16string& out, const std::vector<NewUIText::Color>& colors) {
    // With one colour carried, "ab" and a newline become "ab[-]", the newline, then "[FF0000]".
    // The test for empty output keeps the position from wrapping below zero.
    for (size_t k = 0; k < colors.size(); ++k)
        out.insert(out.size() - (out.empty() ? 0 : 1), u"[-]");
    for (const auto& c : colors) {
        out.push_back(u'[');
        AppendAscii(out, NewUIText::EncodeColor24(c));
        out.push_back(u']');
    }
}

// The text as measured: without its tags when markup is on.
std::u16string_view Measured(std::u16string_view input, std::u16string& storage) {
    if (!NewUIText::encoding)
        return input;
    // The returned view points into storage, so the caller has to keep that string alive and
    // unchanged for as long as it reads the result.
    storage = NewUIText::StripSymbols(input);
    return storage;
}

}  // namespace

NewUIText::GlyphInfo NewUIText::glyph{};

// The glyph cache and the baseline remembered in Update are left alone: both are checked against
// font, layout, size and style before use. The final values are zeroed here and stay so until
// Update derives them again.
void NewUIText::ResetSettings() {
    bitmapFont = nullptr;
    dynamicFont = nullptr;
    glyph = {};
    fontSize = 16;
    fontScale = 1.0f;
    pixelDensity = 1.0f;
    fontStyle = platform::ui::FontStyle::Normal;
    alignment = Alignment::Left;
    tint = Color::White();
    rectWidth = rectHeight = regionWidth = regionHeight = 1000000;
    maxLines = 0;
    gradient = false;
    gradientBottom = gradientTop = Color::White();
    encoding = false;
    spacingX = spacingY = 0.0f;
    premultiply = false;
    symbolStyle = SymbolStyle::None;
    finalSize = 0;
    finalSpacingX = finalLineHeight = baseline = 0.0f;
    useSymbols = useAtlasSymbols = false;
    EmotionAtlas = nullptr;
    EmotionSymbols = nullptr;
    mColors.clear();
    mAlpha = 1.0f;
    mSizes.clear();
    s_c0 = s_c1 = Color{};
    bold = false;
    codeAlign = Alignment::Automatic;
    measureOnly = false;
}

namespace {

// Every line is measured, then printed, and a label refills with the characters it had: what the
// font answered is kept (by font, character, size and style) while the font's texture layout stands.
struct CachedGlyph {
    const platform::ui::DynamicFont* Font = nullptr;
    // The font's layout number when Info was stored. Once the font reports another number the
    // entry no longer matches, so nothing has to be cleared when the texture is rearranged.
    std::uint64_t Layout = 0;
    char32_t Character = 0;
    int Size = 0;
    platform::ui::FontStyle Style = platform::ui::FontStyle::Normal;
    CharacterInfo Info;
};
// Each character and size has exactly one slot, and a newcomer overwrites what was there. The
// length must stay a power of two, because CacheSlot masks with length minus one instead of
// dividing.
std::array<CachedGlyph, 512> glyphCache;

// For the character 'A' (65) at size 16 this is 455 + 2096 = 2551, and masking with 511 gives slot
// 503. Font and style take no part, so bold and normal forms of a character compete for one slot
// and IsCached tells them apart.
CachedGlyph& CacheSlot(char32_t c, int size) {
    return glyphCache[(static_cast<std::uint32_t>(c) * 7u +
                       static_cast<std::uint32_t>(size) * 131u) &
                      static_cast<std::uint32_t>(glyphCache.size() - 1)];
}

bool IsCached(const CachedGlyph& e, const platform::ui::DynamicFont& font, char32_t c, int size,
              platform::ui::FontStyle style) {
    return e.Font == &font && e.Layout == font.Layout() && e.Character == c && e.Size == size &&
           e.Style == style;
}

// Tries the slot, then the font, and stores what the font returned for a placed glyph. False means
// there is nothing to draw or measure, and info should not be read then.
bool CharacterInfoOf(const platform::ui::DynamicFont& font, char32_t c, int size,
                     platform::ui::FontStyle style, CharacterInfo& info) {
    CachedGlyph& e = CacheSlot(c, size);
    if (IsCached(e, font, c, size, style)) {
        info = e.Info;
        return true;
    }
    if (font.GetCharacterInfo(c, info, size, style)) {
        e = CachedGlyph{&font, font.Layout(), c, size, style, info};
        return true;
    }
    // Measured, not yet in the texture: its box and advance only, not kept with the placed ones.
    return NewUIText::measureOnly && font.GetCharacterMetrics(c, info, size, style);
}

}  // namespace

// --- fonts, glyphs and symbols ---------------------------------------------------------------------

void NewUIText::Update(bool request) {
    // The size asked of a dynamic font is in its own pixels: size 16 at density 0.5 asks for 32,
    // and the glyph functions multiply by the density again to return to layout units. The line
    // height below uses the unrounded fontSize.
    finalSize = RoundTextPixels(static_cast<float>(fontSize) / pixelDensity);
    finalSpacingX = spacingX * fontScale;
    finalLineHeight = (static_cast<float>(fontSize) + spacingY) * fontScale;
    useSymbols = bitmapFont != nullptr && bitmapFont->HasSymbols() && encoding &&
                 symbolStyle != SymbolStyle::None;
    useAtlasSymbols = EmotionAtlas != nullptr && encoding && symbolStyle != SymbolStyle::None;
    // Without a request the baseline keeps its earlier value, which is enough for work that uses
    // advances alone; GetGlyph subtracts the baseline from the boxes of a dynamic font.
    if (dynamicFont == nullptr || !request)
        return;
    // Every layout call writes the settings again: the baseline of a font size stands while the
    // font's texture layout does, so the characters it is measured from are asked for once.
    static const platform::ui::DynamicFont* measuredFont = nullptr;
    static std::uint64_t measuredLayout = 0;
    static int measuredSize = 0;
    static platform::ui::FontStyle measuredStyle = platform::ui::FontStyle::Normal;
    static float measuredBaseline = 0.0f;
    if (measuredFont == dynamicFont && measuredLayout == dynamicFont->Layout() &&
        measuredSize == finalSize && measuredStyle == fontStyle) {
        baseline = measuredBaseline;
        return;
    }
    // The layout number is read here, after the measuring calls, so the key describes the font as
    // it stood when the baseline was taken.
    const auto remember = [&] {
        measuredFont = dynamicFont;
        measuredLayout = dynamicFont->Layout();
        measuredSize = finalSize;
        measuredStyle = fontStyle;
        measuredBaseline = baseline;
    };
    // Only their boxes are needed: measured, not drawn into the texture.
    dynamicFont->MeasureCharacters(std::u32string_view(U")_-"), finalSize, fontStyle);
    CharacterInfo info;
    // A missing bracket, or one whose top is reported as zero, gives no usable height, so the
    // letter A is measured in its place.
    if (!dynamicFont->GetCharacterMetrics(U')', info, finalSize, fontStyle) || info.MaxY == 0) {
        dynamicFont->MeasureCharacters(std::u32string_view(U"A"), finalSize, fontStyle);
        if (!dynamicFont->GetCharacterMetrics(U'A', info, finalSize, fontStyle)) {
            // The failure is remembered too, so a font with neither character is not asked again
            // until its layout, the size or the style changes.
            baseline = 0.0f;
            remember();
            return;
        }
    }
    const float maxY = static_cast<float>(info.MaxY);
    const float minY = static_cast<float>(info.MinY);
    // Adds half of what the character's box leaves of the font size to the box's top. With size
    // 24, top 15 and bottom -5 the box is 20 high, 4 are left over, and the baseline is 15 + 2 =
    // 17.
    baseline = static_cast<float>(
        RoundTextPixels(maxY + (static_cast<float>(finalSize) - maxY + minY) * 0.5f));
    remember();
}

// Lets a walk that steps one code unit at a time see a surrogate pair once: the first half returns
// the whole character, the second a word joiner of no width. D83D followed by DE00 gives 0x10000 +
// 0xF400 + 0x200 = 0x1F600. Unpaired halves come back as they are. The index must lie inside the
// text.
int NewUIText::CharacterAt(std::u16string_view text, int i) {
    const auto at = static_cast<size_t>(i);
    const char16_t c = text[at];
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] <= 0xDFFF)
        return 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    if (c >= 0xDC00 && c <= 0xDFFF && at > 0 && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF)
        return WordJoiner;
    return c;
}

// Has to run after Update, since finalSize is part of both the cache test and the request. A
// bitmap font takes precedence over a dynamic one and needs no preparation.
void NewUIText::Prepare(std::u16string_view text) {
    if (bitmapFont != nullptr || dynamicFont == nullptr)
        return;
    // A character the glyph cache holds is in the texture already: only the others are asked for.
    std::u32string characters;
    characters.reserve(text.size());
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const auto ch = static_cast<char32_t>(CharacterAt(text, i));
        if (ch == WordJoiner)
            continue;
        if (!IsCached(CacheSlot(ch, finalSize), *dynamicFont, ch, finalSize, fontStyle))
            characters.push_back(ch);
    }
    if (characters.empty())
        return;
    // Measuring leaves the texture alone; CharacterInfoOf then falls back to the metrics for
    // characters that have no place in it.
    if (measureOnly)
        dynamicFont->MeasureCharacters(characters, finalSize, fontStyle);
    else
        dynamicFont->RequestCharactersInTexture(characters, finalSize, fontStyle);
}

// Zero tells the walks that a character takes no room, whether it is a word joiner or has no
// glyph. A prev of zero means no kerning, as at the start of a line or after a symbol; the dynamic
// branch does not use prev at all.
float NewUIText::GetGlyphWidth(int ch, int prev) {
    if (ch == WordJoiner)
        return 0.0f;
    if (bitmapFont != nullptr) {
        // A thin space is taken from the ordinary space's glyph at half its advance, rounded down:
        // an advance of 9 gives 4.
        const bool thin = ch == 0x2009;
        const BitmapGlyph* g = bitmapFont->GetGlyph(thin ? 0x20 : ch);
        if (g == nullptr)
            return 0.0f;
        int width = thin ? g->Advance >> 1 : g->Advance;
        if (prev != 0)
            width += g->GetKerning(prev);
        return static_cast<float>(width) * fontScale;
    }
    if (dynamicFont != nullptr) {
        CharacterInfo info;
        if (CharacterInfoOf(*dynamicFont, static_cast<char32_t>(ch), finalSize, fontStyle, info)) {
            return static_cast<float>(info.Advance) * fontScale * pixelDensity;
        }
    }
    return 0.0f;
}

// Fills and returns the one shared glyph, so the next call overwrites what an earlier pointer
// shows; copy the values to keep them. A null result leaves the shared glyph as it was.
NewUIText::GlyphInfo* NewUIText::GetGlyph(int ch, int prev) {
    if (ch == WordJoiner)
        return nullptr;
    if (bitmapFont != nullptr) {
        const bool thin = ch == 0x2009;
        const BitmapGlyph* g = bitmapFont->GetGlyph(thin ? 0x20 : ch);
        if (g == nullptr)
            return nullptr;
        const int kern = prev != 0 ? g->GetKerning(prev) : 0;
        // Kerning moves the box and changes the advance. The order of the assignments matters:
        // v1.x is built from v0.x, v0.y from v1.y, and the last two texture corners from the first
        // two.
        glyph.v0.x = static_cast<float>(g->OffsetX + kern);
        glyph.v1.y = static_cast<float>(-g->OffsetY);
        glyph.v1.x = glyph.v0.x + static_cast<float>(g->Width);
        glyph.v0.y = glyph.v1.y - static_cast<float>(g->Height);
        glyph.u0 = {static_cast<float>(g->X), static_cast<float>(g->Y + g->Height)};
        glyph.u2 = {static_cast<float>(g->X + g->Width), static_cast<float>(g->Y)};
        glyph.u1 = {glyph.u0.x, glyph.u2.y};
        glyph.u3 = {glyph.u2.x, glyph.u0.y};
        glyph.advance = static_cast<float>((thin ? g->Advance >> 1 : g->Advance) + kern);
        glyph.channel = g->Channel;
        if (fontScale != 1.0f) {
            glyph.v0 = glyph.v0 * fontScale;
            glyph.v1 = glyph.v1 * fontScale;
            glyph.advance *= fontScale;
        }
        return &glyph;
    }
    if (dynamicFont != nullptr) {
        CharacterInfo info;
        if (!CharacterInfoOf(*dynamicFont, static_cast<char32_t>(ch), finalSize, fontStyle, info))
            return nullptr;
        glyph.v0.x = static_cast<float>(info.MinX);
        glyph.v1.x = static_cast<float>(info.MaxX);
        // Here v0.y takes the upper edge, while the bitmap branch puts the lower edge in it. The
        // texture corners differ to match, with u0 at the top left, so boxes and corners must be
        // changed as a pair.
        glyph.v0.y = static_cast<float>(info.MaxY) - baseline;
        glyph.v1.y = static_cast<float>(info.MinY) - baseline;
        glyph.u0 = info.UvTopLeft;
        glyph.u1 = info.UvBottomLeft;
        glyph.u2 = info.UvBottomRight;
        glyph.u3 = info.UvTopRight;
        glyph.advance = static_cast<float>(info.Advance);
        glyph.channel = 0;
        // Rounding comes before scaling, so edges are whole in font pixels but can be fractions in
        // layout units: 7 at a factor of 0.5 ends up at 3.5.
        glyph.v0.x = static_cast<float>(RoundTextPixels(glyph.v0.x));
        glyph.v0.y = static_cast<float>(RoundTextPixels(glyph.v0.y));
        glyph.v1.x = static_cast<float>(RoundTextPixels(glyph.v1.x));
        glyph.v1.y = static_cast<float>(RoundTextPixels(glyph.v1.y));
        const float pd = fontScale * pixelDensity;
        if (pd != 1.0f) {
            glyph.v0 = glyph.v0 * pd;
            glyph.v1 = glyph.v1 * pd;
            glyph.advance *= pd;
        }
        return &glyph;
    }
    return nullptr;
}

const NewUIText::Symbol* NewUIText::GetSymbol(std::u16string_view text, int index, int textLength) {
    return bitmapFont != nullptr ? bitmapFont->MatchSymbol(text, index, textLength) : nullptr;
}

const NewUIText::Symbol* NewUIText::GetAtlasSymbol(std::u16string_view text, int index,
                                                   int textLength) {
    return EmotionSymbols != nullptr ? MatchSymbol(text, index, textLength) : nullptr;
}

// Returns the first entry in list order that matches and validates, so a short sequence listed
// before a longer one with the same beginning wins. EmotionSymbols must be set, which
// GetAtlasSymbol tests beforehand.
const NewUIText::Symbol* NewUIText::MatchSymbol(std::u16string_view text, int offset,
                                                int textLength) {
    textLength = std::min(textLength, static_cast<int>(text.size()));
    for (Symbol& symbol : *EmotionSymbols) {
        const int length = symbol.Length();
        // An empty sequence would match everywhere, and the walks, which advance by the length
        // minus one, would step back and stand still on it.
        if (length == 0 || length > textLength - offset)
            continue;
        if (text.substr(static_cast<size_t>(offset), static_cast<size_t>(length)) !=
            symbol.Sequence())
            continue;
        // Validation comes last, so just the entries whose text matches are checked against the
        // atlas. One that fails does not end the search.
        if (symbol.Validate(EmotionAtlas))
            return &symbol;
    }
    return nullptr;
}

const NewUIText::Symbol* NewUIText::FindSymbol(std::u16string_view text, int index,
                                               int textLength) {
    const Symbol* symbol = nullptr;
    if (useSymbols)
        symbol = GetSymbol(text, index, textLength);
    if (useAtlasSymbols)
        symbol = GetAtlasSymbol(text, index, textLength);
    return symbol;
}

// --- markup ------------------------------------------------------------------------------------------

bool NewUIText::SkipTag(std::u16string_view text, int& i) {
    int at = i;
    if (!encoding || !ParseSymbol(text, at))
        return false;
    i = at - 1;  // the walk's own step moves past the tag
    return true;
}

// For walks that need just the tag's length. Styles land in throwaway locals and no colour stack
// is passed, but an alpha tag still writes mAlpha. The inline alignment returns to Automatic
// whether or not a tag was found.
bool NewUIText::ParseSymbol(std::u16string_view text, int& index) {
    int sub = 1;
    bool b = false, italic = false, underline = false, strike = false, ignoreColor = false;
    const bool parsed =
        ParseSymbol(text, index, nullptr, false, sub, b, italic, underline, strike, ignoreColor);
    codeAlign = Alignment::Automatic;
    return parsed;
}

// Recognises a tag by where its closing bracket stands, trying the short forms first. On success
// index moves just past the tag and the state it names is updated; on failure index, styles and
// colours are untouched. A null colour stack skips the colour changes but still consumes the tag.
bool NewUIText::ParseSymbol(std::u16string_view text, int& index, std::vector<Color>* colors,
                            bool premultiply, int& sub, bool& bold, bool& italic, bool& underline,
                            bool& strike, bool& ignoreColor) {
    const int length = static_cast<int>(text.size());
    if (index < 0 || index + 3 > length || text[index] != u'[')
        return false;
    auto at = [&](int k) { return text[static_cast<size_t>(index + k)]; };
    auto part = [&](int count) {
        return text.substr(static_cast<size_t>(index), static_cast<size_t>(count));
    };

    if (at(2) == u']') {
        if (at(1) == u'-') {
            // The bottom entry stays, so surplus closing tags cannot remove the base colour that
            // later text is drawn with and that six-digit colours take their alpha from.
            if (colors != nullptr && colors->size() > 1)
                colors->pop_back();
            index += 3;
            return true;
        }
        switch (ThreeCharTag(part(3))) {
            case 0:
                bold = true;
                break;
            case 1:
                italic = true;
                break;
            case 2:
                underline = true;
                break;
            case 3:
                strike = true;
                break;
            case 4:
                ignoreColor = true;
                break;
            case 5:
                codeAlign = Alignment::Right;
                break;
            case 6:
                codeAlign = Alignment::Center;
                break;
            case 7:
                codeAlign = Alignment::Justified;
                break;
            // A bracket in third place does not rule out a longer tag, so the search goes on with
            // the next length.
            default:
                goto longer;
        }
        index += 3;
        return true;
    }
longer:
    if (index + 4 > length)
        return false;
    if (at(3) == u']') {
        switch (ClosingTag(part(4))) {
            case 0:
                bold = false;
                break;
            case 1:
                italic = false;
                break;
            case 2:
                underline = false;
                break;
            case 3:
                strike = false;
                break;
            case 4:
                ignoreColor = false;
                break;
            // The three alignments share one closing action and are not nested: closing a centred
            // part inside a right-aligned one gives Automatic, not Right.
            case 5:
            case 6:
            case 7:
                codeAlign = Alignment::Automatic;
                break;
            default:
                // Two hex digits between brackets set the alpha: "[80]" makes it 128 / 255, about
                // 0.502. Both are tested here because ParseAlpha would read any other character as
                // 15.
                if (!IsHex(at(1)) || !IsHex(at(2)))
                    goto five;
                mAlpha = ParseAlpha(text, index);
                break;
        }
        index += 4;
        return true;
    }
five:
    if (index + 5 > length)
        return false;
    if (at(4) == u']') {
        const std::u16string_view tag = part(5);
        if (tag == u"[sub]" || tag == u"[sup]") {
            // The value 1 stands for subscript and 2 for superscript; zero is normal text. Either
            // closing tag below sets zero, while the closing url tag leaves the value alone.
            sub = tag == u"[sub]" ? 1 : 2;
            index += 5;
            return true;
        }
    }
    if (index + 6 > length)
        return false;
    if (at(5) == u']') {
        const std::u16string_view tag = part(6);
        if (tag == u"[/sub]" || tag == u"[/sup]" || tag == u"[/url]") {
            if (tag != u"[/url]")
                sub = 0;
            index += 6;
            return true;
        }
    }
    // The address may have any length, so the closing bracket is searched for. Without one the tag
    // takes the rest of the text, and index becomes the text's length.
    if (text.substr(static_cast<size_t>(index + 1), 4) == u"url=") {
        const size_t close = text.find(u']', static_cast<size_t>(index + 4));
        index = close == std::u16string_view::npos ? length : static_cast<int>(close) + 1;
        return true;
    }
    if (index + 8 > length)
        return false;
    if (at(7) == u']') {
        Color c = ParseColor24(text, index + 1);
        // Encoding the parsed colour again proves that all six characters were hex digits.
        // Anything else in brackets of this length stays ordinary text.
        if (!SameUpper(EncodeColor24(c), text.substr(static_cast<size_t>(index + 1), 6)))
            return false;
        if (colors != nullptr) {
            // Six digits carry no alpha, so the colour takes that of the entry it covers and a
            // half-transparent label stays half transparent. The eight-digit form below brings its
            // own.
            if (!colors->empty())
                c.a = colors->back().a;
            if (premultiply && c.a != 1.0f)
                c = Color::Lerp(mInvisible, c, c.a);
            colors->push_back(c);
        }
        index += 8;
        return true;
    }
    if (index + 10 > length || at(9) != u']')
        return false;
    Color c = ParseColor32(text, index + 1);
    if (!SameUpper(EncodeColor32(c), text.substr(static_cast<size_t>(index + 1), 8)))
        return false;
    if (colors != nullptr) {
        if (premultiply && c.a != 1.0f)
            c = Color::Lerp(mInvisible, c, c.a);
        colors->push_back(c);
    }
    index += 10;
    return true;
}

// Erases in place and looks at the same position again, so adjacent tags go one after another. It
// does not step back: "[[b]b]x" becomes "[b]x" and the remaining bracket is text, just as a walk
// over the source would see it.
std::u16string NewUIText::StripSymbols(std::u16string_view text) {
    std::u16string out(text);
    for (int i = 0; i < static_cast<int>(out.size());) {
        if (out[static_cast<size_t>(i)] == u'[') {
            int sub = 0;
            bool b = false, italic = false, underline = false, strike = false, ignoreColor = false;
            int retVal = i;
            if (ParseSymbol(out, retVal, nullptr, false, sub, b, italic, underline, strike,
                            ignoreColor)) {
                out.erase(static_cast<size_t>(i), static_cast<size_t>(retVal - i));
                continue;
            }
        }
        ++i;
    }
    codeAlign = Alignment::Automatic;
    return out;
}

bool NewUIText::IsHex(char16_t ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// The index is that of the opening bracket, so the digits start one further on. The colour parsers
// below take the position of the first digit instead.
float NewUIText::ParseAlpha(std::u16string_view text, int index) {
    const int value = HexAt(text, index + 1) * 16 + HexAt(text, index + 2);
    return Mathf::Clamp01(static_cast<float>(value) / 255.0f);
}

NewUIText::Color NewUIText::ParseColor24(std::u16string_view text, int offset) {
    return {Channel(text, offset), Channel(text, offset + 2), Channel(text, offset + 4), 1.0f};
}

NewUIText::Color NewUIText::ParseColor32(std::u16string_view text, int offset) {
    return {Channel(text, offset), Channel(text, offset + 2), Channel(text, offset + 4),
            Channel(text, offset + 6)};
}

std::string NewUIText::EncodeColor24(const Color& c) {
    return Hex(Pack(c) >> 8, 6);
}
std::string NewUIText::EncodeColor32(const Color& c) {
    return Hex(Pack(c), 8);
}

// Values outside 0 to 1 are clamped, so the result stays two digits long: 0.2 becomes 51 and is
// written as "33".
std::string NewUIText::EncodeAlpha(float a) {
    return Hex(static_cast<std::uint32_t>(std::clamp(RoundTextPixels(a * 255.0f), 0, 255)), 2);
}

std::string NewUIText::EncodeColor(std::string_view text, const Color& c) {
    return "[c][" + EncodeColor24(c) + "]" + std::string(text) + "[-][/c]";
}

// Tests each bracket against the unescaped units and adds a joiner just where a tag would be read,
// so a bracket that opens no tag passes through unchanged. The joiner has zero width, which keeps
// the measured size the same.
std::string NewUIText::EscapeMarkup(std::string_view text) {
    std::u16string units = platform::Utf::ToUtf16(platform::Utf::Sanitize(text));
    std::u16string out;
    out.reserve(units.size());
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        out.push_back(units[static_cast<size_t>(i)]);
        if (units[static_cast<size_t>(i)] != u'[')
            continue;
        int at = i;
        if (ParseSymbol(units, at))
            out.push_back(WordJoiner);
    }
    return platform::Utf::FromUtf16(out);
}

// --- measuring and wrapping ----------------------------------------------------------------------------

bool NewUIText::IsSpace(int ch) {
    return ch == 0x20 || ch == 0x2009 || ch == 0x200A || ch == 0x200B;
}

// Returns width and height in layout units, breaking at the glyph that crosses the region's edge
// and not at words. A size other than -1 replaces finalSize and remains in force after the call.
NewUIText::Vector2 NewUIText::CalculatePrintedSize(std::u16string_view input, int size) {
    if (input.empty())
        return {};
    std::u16string stripped;
    const std::u16string_view text = Measured(input, stripped);
    Prepare(text);
    if (size != -1)
        finalSize = size;
    const int length = static_cast<int>(text.size());
    float x = 0.0f, y = 0.0f, maxX = 0.0f, lineHeight = finalLineHeight;
    int prev = 0;
    bool wrapped = false;
    for (int i = 0; i < length; ++i) {
        const int ch = CharacterAt(text, i);
        if (ch == u'\n') {
            maxX = std::max(maxX, x);
            x = 0.0f;
            y += lineHeight;
            lineHeight = finalLineHeight;
            continue;
        }
        if (ch < 0x20)
            continue;
        if (const Symbol* symbol = FindSymbol(text, i, length)) {
            const float w = finalSpacingX + static_cast<float>(symbol->Advance()) * fontScale;
            const float h = static_cast<float>(symbol->Height()) * fontScale;
            if (RoundTextPixels(x + w) > regionWidth) {
                // The width kept for a finished line leaves out the spacing after its last glyph.
                if (x > maxX)
                    maxX = x - finalSpacingX;
                y += lineHeight;
                // A symbol that moves down sets the height of its new line, though not below the
                // normal one. On the same line it can only raise the height.
                lineHeight = std::max(finalLineHeight, h);
                wrapped = true;
                x = w;
            } else {
                lineHeight = std::max(lineHeight, h);
                x += w;
            }
            i += symbol->Length() - 1;
            prev = 0;
            continue;
        }
        const float gw = GetGlyphWidth(ch, prev);
        if (gw == 0.0f)
            continue;
        const float w = gw + finalSpacingX;
        if (RoundTextPixels(x + w) > regionWidth) {
            if (x > maxX)
                maxX = x - finalSpacingX;
            y += lineHeight;
            lineHeight = finalLineHeight;
            wrapped = true;
            // The glyph opens the next line even if it is wider than the region by itself, so the
            // walk moves on in any case.
            x = w;
        } else {
            x += w;
        }
        prev = ch;
    }
    // Once a line has wrapped, the text counts as at least the full region wide. With region 100
    // and four glyphs of 30 the fourth would reach 120, so the result is 100 wide and two lines
    // high.
    const float width = wrapped ? std::max(static_cast<float>(regionWidth), maxX)
                                : (x > maxX ? x - finalSpacingX : maxX);
    return {width, y + lineHeight};
}

// Unlike the other overload this returns the pen's x on the last line and the number of lines, not
// a pixel height: four glyphs of 30 in a width of 100 give 30 and 2. It overwrites regionWidth and
// finalSize, and measures symbol sequences as plain characters.
NewUIText::Vector2 NewUIText::CalculatePrintedSize(std::u16string_view input, int maxW, int size) {
    if (input.empty())
        return {0.0f, 1.0f};
    std::u16string stripped;
    const std::u16string_view text = Measured(input, stripped);
    Prepare(text);
    regionWidth = maxW;
    finalSize = size;
    float x = 0.0f;
    int breaks = 0, prev = 0;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const int ch = CharacterAt(text, i);
        if (ch == u'\n') {
            ++breaks;
            x = 0.0f;
            continue;
        }
        if (ch < 0x20)
            continue;
        const float gw = GetGlyphWidth(ch, prev);
        if (gw == 0.0f)
            continue;
        const float w = gw + finalSpacingX;
        if (RoundTextPixels(x + w) > regionWidth) {
            ++breaks;
            x = w;
        } else {
            x += w;
        }
        prev = ch;
    }
    return {x, static_cast<float>(breaks + 1)};
}

int NewUIText::CalculateOffsetToFit(std::u16string_view text) {
    if (text.empty() || regionWidth < 1)
        return 0;
    Prepare(text);
    const int length = static_cast<int>(text.size());
    int prev = 0;
    for (int i = 0; i < length; ++i) {
        if (const Symbol* symbol = FindSymbol(text, i, length)) {
            mSizes.push_back(finalSpacingX + static_cast<float>(symbol->Advance()) * fontScale);
            // Zeros stand for the symbol's remaining code units, so a symbol of four units takes
            // up four entries.
            for (int k = 1; k < symbol->Length(); ++k)
                mSizes.push_back(0.0f);
            i += symbol->Length() - 1;
            prev = 0;
            continue;
        }
        const int ch = CharacterAt(text, i);
        const float w = GetGlyphWidth(ch, prev);
        if (w != 0.0f)
            mSizes.push_back(w + finalSpacingX);
        prev = ch;
    }
    float remaining = static_cast<float>(regionWidth);
    int n = static_cast<int>(mSizes.size());
    // Spends the region's width from the end of the text backwards. With region 50 and four glyphs
    // of 20 the rest goes 30, 10, -10; the glyph that went below zero is given back, so the offset
    // is 2 and the last two glyphs fit.
    while (n > 0 && remaining > 0.0f)
        remaining -= mSizes[static_cast<size_t>(--n)];
    mSizes.clear();
    if (remaining < 0.0f)
        ++n;
    return n;
}

std::u16string NewUIText::GetEndOfLineThatFits(std::u16string_view text) {
    const int offset = CalculateOffsetToFit(text);
    // An offset past the end would make substr throw, so it is limited to the text's length, which
    // yields an empty string.
    return std::u16string(
        text.substr(static_cast<size_t>(std::min<int>(offset, static_cast<int>(text.size())))));
}

// A space at the end is replaced by the newline, so "ab " and "ab" both end up as "ab" and a
// newline. A lone space is kept and the newline goes after it.
void NewUIText::EndLine(std::u16string& s) {
    if (s.size() > 1 && IsSpace(s.back())) {
        s.back() = u'\n';
    } else {
        s.push_back(u'\n');
    }
}

// Replaces and does not insert, so the output keeps its number of characters. A line with no space
// at its end therefore gets no newline here.
void NewUIText::ReplaceSpaceWithNewline(std::u16string& s) {
    if (s.size() > 1 && IsSpace(s.back()))
        s.back() = u'\n';
}

bool NewUIText::WrapText(std::u16string_view text, std::u16string& finalText, bool wrapLineColors) {
    return WrapText(text, finalText, false, wrapLineColors, false, true);
}

bool NewUIText::FitsOnOneLine(std::u16string_view text) {
    // The wrap's own measure, in its order: a width left above zero after every glyph means no
    // break, no ellipsis and no end space dropped. Symbols take the full walk.
    const int textLength = static_cast<int>(text.size());
    float remainingWidth = static_cast<float>(regionWidth);
    int prev = 0;
    for (int offset = 0; offset < textLength; ++offset) {
        const int ch = CharacterAt(text, offset);
        if (ch == u'\n')
            return false;
        if (encoding) {
            int at = offset;
            if (ParseSymbol(text, at)) {
                offset = at - 1;
                continue;
            }
        }
        if (FindSymbol(text, offset, textLength) != nullptr)
            return false;
        const float w = GetGlyphWidth(ch, prev);
        if (w == 0.0f && !IsSpace(ch))
            continue;
        remainingWidth -= finalSpacingX + w;
        // A line filled to exactly zero is handed to the full walk as well, because that is where
        // a space at the end of the last line may be dropped.
        if (remainingWidth <= 0.0f)
            return false;
        prev = ch;
    }
    return true;
}

// Copies text into sb word by word, putting newlines where the region's width runs out. From start
// up to offset lies what has been read but not yet copied; lineCount starts at one. Returns false
// if a non-eastern word had to be split, dots were added, or the text overflowed the last line.
bool NewUIText::WrapText(std::u16string_view input, std::u16string& finalText, bool keepCharCount,
                         bool wrapLineColors, bool useEllipsis, bool useSemantics) {
    if (regionWidth < 1 || regionHeight < 1 || finalLineHeight < 1.0f) {
        finalText.clear();
        return false;
    }
    const float height = maxLines > 0 ? std::min(static_cast<float>(regionHeight),
                                                 finalLineHeight * static_cast<float>(maxLines))
                                      : static_cast<float>(regionHeight);
    const float lineLimit = maxLines > 0 ? static_cast<float>(maxLines) : 1000000.0f;
    // Region height 50 with lines of 18 gives 2.78 and so two lines. The small addition keeps a
    // quotient such as 2.9999 from losing a line to float error.
    const int maxLineCount =
        Mathf::FloorToInt(std::min(lineLimit, height / finalLineHeight) + 0.01f);
    if (maxLineCount == 0) {
        finalText.clear();
        return false;
    }
    const std::u16string_view text = input.empty() ? std::u16string_view(u" ") : input;
    Prepare(text);
    if (useEllipsis)
        Prepare(u".");  // the dots are measured even when the text has none

    const int textLength = static_cast<int>(text.size());
    // Colours are repeated on each line just when symbols are in use. The shortcut below is ruled
    // out then, because the output has to begin with the tint's own tag.
    const bool carry = wrapLineColors && (useSymbols || useAtlasSymbols);
    if (!carry && FitsOnOneLine(text)) {
        // Nothing breaks, is cut or is dropped: the walk below would copy the text as it is.
        finalText.assign(text);
        mColors.clear();
        codeAlign = Alignment::Automatic;
        return true;
    }

    std::u16string sb;
    if (carry) {
        // The tint is the stack's bottom entry, which closing colour tags do not pop.
        mColors.push_back(tint);
        sb.push_back(u'[');
        AppendAscii(sb, EncodeColor24(tint));
        sb.push_back(u']');
    }
    float remainingWidth = static_cast<float>(regionWidth);
    int start = 0, offset = 0, lineCount = 1, prev = 0;
    bool lineIsEmpty = true, fits = true, eastern = false, ellipsisDone = false;
    int sub = 0;
    bool b = false, italic = false, underline = false, strike = false, ignoreColor = false;
    // The last place on this line where eastern text may break (the glyph that would start the next
    // line), so that a number or a closing mark is not split off; a tag read after it forbids
    // going back to it, as its colours are on the stack already.
    int breakAt = -1, lastGlyph = 0;
    bool tagSinceBreak = false;
    auto newLine = [&] {
        if (keepCharCount) {
            ReplaceSpaceWithNewline(sb);
        } else {
            EndLine(sb);
        }
        if (carry)
            CarryColors(sb, mColors);
    };

    for (; offset < textLength; ++offset) {
        const int ch = CharacterAt(text, offset);
        // Once set this holds for the rest of the text, later lines included. From then on spaces
        // no longer end words, and lines break at breakAt or at the overflowing glyph.
        if (ch >= 0x3000)
            eastern = true;
        if (ch == u'\n') {
            if (lineCount == maxLineCount)
                break;
            remainingWidth = static_cast<float>(regionWidth);
            // The pending word is copied together with its newline, hence the extra one in the
            // count.
            if (start < offset) {
                Append(sb, text, start, offset - start + 1);
            } else {
                sb.push_back(u'\n');
            }
            if (carry)
                CarryColors(sb, mColors);
            lineIsEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            breakAt = -1;
            lastGlyph = 0;
            continue;
        }
        if (encoding) {
            int at = offset;
            // Start does not move, so the tag's own characters stay pending and are copied with
            // the word around them. Just the carrying form changes the colour stack.
            const bool tag = carry ? ParseSymbol(text, at, &mColors, premultiply, sub, b, italic,
                                                 underline, strike, ignoreColor)
                                   : ParseSymbol(text, at);
            if (tag) {
                offset = at - 1;
                tagSinceBreak = true;
                continue;
            }
        }
        const Symbol* symbol = FindSymbol(text, offset, textLength);
        float glyphWidth;
        if (symbol == nullptr) {
            const float w = GetGlyphWidth(ch, prev);
            // A character without width is not measured but stays in the pending range, so it
            // still reaches the output.
            if (w == 0.0f && !IsSpace(ch))
                continue;
            glyphWidth = finalSpacingX + w;
        } else {
            glyphWidth = finalSpacingX + static_cast<float>(symbol->Advance()) * fontScale;
        }
        remainingWidth -= glyphWidth;
        const int glyph = symbol != nullptr ? 0x4E00 : ch;  // a symbol breaks as an ideograph
        if (useSemantics && lastGlyph != 0 && offset > start &&
            platform::ui::LineBreak::Between(static_cast<char32_t>(lastGlyph),
                                             static_cast<char32_t>(glyph))) {
            breakAt = offset;
            tagSinceBreak = false;
        }
        lastGlyph = glyph;

        // A space directly at start ends no word; it stays pending and is copied with the next
        // one. Without semantics each measured character is a word of its own.
        const bool wordEnd = useSemantics ? (IsSpace(ch) && !eastern && start < offset) : true;
        if (wordEnd) {
            int count = offset - start + 1;
            // On the last line a space that uses up the remaining width is left out; the ellipsis
            // step below takes account of this.
            if (lineCount == maxLineCount && remainingWidth <= 0.0f && (ch < 0x20 || IsSpace(ch)))
                --count;
            Append(sb, text, start, count);
            lineIsEmpty = false;
            start = offset + 1;
        }

        if (RoundTextPixels(remainingWidth) < 0) {
            // An earlier word stands on this line, so the walk returns to the start of the current
            // one and reads it again on the next. With room for eight equal glyphs, "hello world"
            // overflows at the r, goes back to the w, and the space after hello becomes the
            // newline.
            if (!lineIsEmpty && lineCount != maxLineCount) {
                lineIsEmpty = true;
                remainingWidth = static_cast<float>(regionWidth);
                offset = start - 1;
                prev = 0;
                breakAt = -1;
                lastGlyph = 0;
                ++lineCount;
                newLine();
                continue;
            }
            if (useSemantics && eastern && !IsSpace(ch) && lineCount != maxLineCount &&
                breakAt > start && breakAt < offset && !tagSinceBreak) {
                // Back to the last place the line may break: the glyphs after it move down.
                // The printer wraps kept-count text where a glyph crosses the edge: the line's end
                // is written out here even then.
                Append(sb, text, start, breakAt - start);
                if (carry && !mColors.empty())
                    sb += u"[-]";
                ++lineCount;
                EndLine(sb);
                if (carry)
                    CarryColors(sb, mColors);
                lineIsEmpty = true;
                start = breakAt;
                offset = breakAt - 1;
                remainingWidth = static_cast<float>(regionWidth);
                prev = 0;
                breakAt = -1;
                lastGlyph = 0;
                continue;
            }
            if (offset >= 2 && lineCount == maxLineCount && useEllipsis) {
                const float dots = 3.0f * GetGlyphWidth(u'.', u'.');
                if (dots < static_cast<float>(regionWidth)) {
                    // Adds back the overflowing glyph, giving the room left before it. If that is
                    // too little for the dots, the loop below gives up characters from the right
                    // until they fit.
                    float free = remainingWidth + glyphWidth;
                    int cut = offset, removed = 0;
                    if (free < dots) {
                        for (int k = offset - 1; k >= 0; --k) {
                            const int kc = text[static_cast<size_t>(k)];
                            const bool wasZero = free == 0.0f;
                            free += GetGlyphWidth(kc, k > 0 ? text[static_cast<size_t>(k - 1)] : 0);
                            // Counts the characters already copied to sb, which have to be taken
                            // off again. A space met with exactly nothing free was left out of sb
                            // by the last-line rule above, so it is not counted.
                            if (k < start && !(IsSpace(kc) && wasZero))
                                ++removed;
                            cut = k;
                            if (free >= dots || k < 2)
                                break;
                        }
                    }
                    if (free >= dots) {
                        sb.resize(sb.size() - std::min(sb.size(), static_cast<size_t>(removed)));
                        // With region 100, glyphs of 10 and dots of 4 each, an unbroken word
                        // overflows at its eleventh letter. Giving up the tenth and ninth frees
                        // 20, enough for 12, so eight letters and the dots remain.
                        if (cut > start)
                            Append(sb, text, start, cut - start);
                        while (!sb.empty() && IsSpace(sb.back()))
                            sb.pop_back();
                        sb += u"...";
                        ++lineCount;
                        offset = cut;
                        ellipsisDone = true;
                        break;
                    }
                }
            }
            // Reached when the word cannot move down whole: it fills the line by itself or this is
            // the last line. The part before the overflowing glyph is copied and the word is cut
            // there.
            Append(sb, text, start, offset - start);
            const bool space = IsSpace(ch);
            // Cutting at a space or in eastern text is an ordinary break. Cutting inside any other
            // word makes the result false even if the lines suffice.
            fits = fits && (space || eastern);
            if (carry && !mColors.empty())
                sb += u"[-]";
            // The count is raised in either case, so after the last line it exceeds maxLineCount
            // and the final test fails. Moving start to offset keeps the copy after the loop from
            // adding the rest.
            if (lineCount++ == maxLineCount) {
                start = offset;
                break;
            }
            newLine();
            lineIsEmpty = true;
            breakAt = -1;
            lastGlyph = space ? 0 : glyph;
            // An overflowing space is swallowed by the break. Any other glyph opens the next line,
            // so its width is taken off the fresh line at once.
            if (space) {
                start = offset + 1;
                remainingWidth = static_cast<float>(regionWidth);
            } else {
                start = offset;
                remainingWidth = static_cast<float>(regionWidth) - glyphWidth;
            }
            prev = 0;
        } else {
            prev = ch;
        }
        if (symbol != nullptr) {
            offset += symbol->Length() - 1;
            prev = 0;
        }
    }
    // Copies the last word, which no space or newline has ended. After an ellipsis the pending
    // text has been dealt with already.
    if (!ellipsisDone && start < offset)
        Append(sb, text, start, std::min(offset, textLength) - start);
    if (carry && !mColors.empty())
        sb += u"[-]";
    finalText = std::move(sb);
    mColors.clear();
    codeAlign = Alignment::Automatic;
    if (ellipsisDone)
        return false;
    // Text left unread after a newline on the last line still counts as fitting when maxLines is
    // set. With maxLines at zero the comparison fails, and such text counts as not fitting.
    return fits && (offset == textLength || lineCount <= std::min(maxLines, maxLineCount));
}

// Each entry holds the index of a line's first code unit and the line's height. With region 100,
// five glyphs of 30 and no spacing give lines starting at 0 and 3. It measures through GetGlyph,
// so the shared glyph holds other values afterwards.
void NewUIText::CalculateLines(std::u16string_view text,
                               std::vector<std::pair<int, float>>& lines) {
    lines.clear();
    const int length = static_cast<int>(text.size());
    int key = 0, prev = 0, sub = 0;
    float lineHeight = finalLineHeight, width = 0.0f;
    bool b = false, italic = false, underline = false, strike = false, ignoreColor = false;
    // Printing owns the colour stack, the alpha and the inline alignment while it asks for the lines.
    const float alpha = mAlpha;
    const Alignment align = codeAlign;
    // The destructor puts both values back on every way out, including the early returns below.
    struct Restore {
        float alpha;
        Alignment align;
        ~Restore() {
            mAlpha = alpha;
            codeAlign = align;
        }
    } restore{alpha, align};
    for (int i = 0; i < length; ++i) {
        const int ch = CharacterAt(text, i);
        if (ch == u'\n') {
            lines.emplace_back(key, lineHeight);
            key = i + 1;
            lineHeight = finalLineHeight;
            width = 0.0f;
            prev = 0;
            continue;
        }
        if (ch < 0x20) {
            prev = ch;
            continue;
        }
        if (encoding) {
            int at = i;
            if (ParseSymbol(text, at, nullptr, premultiply, sub, b, italic, underline, strike,
                            ignoreColor)) {
                i = at - 1;
                continue;
            }
        }
        if (const Symbol* symbol = FindSymbol(text, i, length)) {
            const float advance = static_cast<float>(symbol->Advance()) * fontScale;
            if (RoundTextPixels(width + advance) > regionWidth) {
                // A symbol too wide for an empty line ends the listing at once. Without this the
                // same line would be closed again and again with nothing on it; the entries
                // already added stay.
                if (width == 0.0f)
                    return;
                lines.emplace_back(key, lineHeight);
                key = i;
                lineHeight = finalLineHeight;
                width = 0.0f;
            }
            lineHeight = std::max(lineHeight, static_cast<float>(symbol->Height()) * fontScale);
            width += finalSpacingX + advance;
            prev = 0;
            i += symbol->Length() - 1;
            continue;
        }
        const GlyphInfo* g = GetGlyph(ch, prev);
        if (g == nullptr)
            continue;
        // Positive spacing after the glyph is ignored for the fit: with advance 10, spacing 2 and
        // region 22 the second glyph reaches 12 + 10 = 22 and stays. Negative spacing does count,
        // as it pulls the glyph's end back.
        const float fit = g->advance + (finalSpacingX < 0.0f ? finalSpacingX : 0.0f);
        if (RoundTextPixels(width + fit) > regionWidth) {
            if (width == 0.0f)
                return;
            lines.emplace_back(key, lineHeight);
            key = i;
            lineHeight = finalLineHeight;
            width = 0.0f;
        }
        float w = finalSpacingX + g->advance;
        // Subscript and superscript take three quarters of the width, spacing included, while the
        // fit test above uses the full advance.
        if (sub != 0)
            w *= 0.75f;
        width += w;
        prev = ch;
    }
    // The last line has no newline to close it, so it is added here. Empty text therefore gives
    // one entry, at index 0 with the normal height.
    lines.emplace_back(key, lineHeight);
}

}  // namespace Orvex::UI
