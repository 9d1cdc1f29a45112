/*
 * Converts a label's UTF-8 text to UTF-16, runs the shared static engine on it and turns the
 * results back into UTF-8 strings, sizes or lists of glyphs, carets, links and symbols. Wrapping,
 * measuring and printing each hold a Session for the whole call, because the engine reads its
 * fonts and sizes from static fields. Wrapping yields the processed text that measuring and
 * printing then take. Printing also maps the engine's UTF-16 indices to code point indices, so
 * glyphs and carets count characters the same way.
 */
#include "ui/text/NewUITextLayout.h"

#include <vector>

#include "platform/base/Utf.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/FontSymbol.h"
#include "ui/text/NewUIText.h"

namespace Orvex::UI {

using platform::ui::FontStyle;
using platform::ui::TextAlignment;
using platform::ui::TextSettings;

namespace {

// Invalid UTF-8 is sanitized before conversion, so indices computed later refer to the repaired
// text, not to the caller's bytes.
std::u16string ToUnits(std::string_view text) {
    return platform::Utf::IsValid(text) ? platform::Utf::ToUtf16(text)
                                        : platform::Utf::ToUtf16(platform::Utf::Sanitize(text));
}

// A value without a case of its own becomes Left, so the engine's Automatic is never passed on
// from here.
NewUIText::Alignment ToEngine(TextAlignment a) {
    switch (a) {
        case TextAlignment::Center:
            return NewUIText::Alignment::Center;
        case TextAlignment::Right:
            return NewUIText::Alignment::Right;
        case TextAlignment::Justified:
            return NewUIText::Alignment::Justified;
        default:
            return NewUIText::Alignment::Left;
    }
}

// Code point index of every UTF-16 index (and of the end).
void CodePointIndices(std::u16string_view text, std::vector<int>& map) {
    // One entry more than the text has units, so a caret after the last character can be looked up
    // too. For "a", a surrogate pair and "b" the map is 0, 1, 1, 2, 3.
    map.resize(text.size() + 1);
    int cp = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        map[i] = cp;
        // The first half of a pair does not advance the count, so both halves share one index. A
        // lone surrogate counts as a character.
        const bool lead = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (!lead)
            ++cp;
    }
    map[text.size()] = cp;
}

// The link each character lies in (-1 outside), and the link targets in order.
void LinkOfCharacters(std::u16string_view text, std::vector<int>& links,
                      std::vector<std::string>& targets) {
    links.assign(text.size(), -1);
    int current = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        // The link covers its opening tag as well: in "[url=a]b[/url]" units 0 to 7 get link 0 and
        // the rest -1. Links do not nest: a second opening tag replaces the first, and one closing
        // tag ends both.
        if (text.substr(i, 5) == u"[url=") {
            const size_t close = text.find(u']', i + 5);
            // Without a closing bracket the target runs to the end of the text.
            const size_t end = close == std::u16string_view::npos ? text.size() : close;
            targets.push_back(platform::Utf::FromUtf16(text.substr(i + 5, end - i - 5)));
            current = static_cast<int>(targets.size()) - 1;
        } else if (text.substr(i, 6) == u"[/url]") {
            current = -1;
        }
        links[i] = current;
    }
}

// PrintInto unpacks these fields by position, so a field added, removed or moved here must be
// changed there too.
struct PrintScratch {
    std::vector<NewUIText::Vector3> verts;
    std::vector<NewUIText::Vector2> uvs;
    std::vector<NewUIText::Color> cols;
    std::vector<NewUIText::PrintedSymbol> symbols;
    std::vector<int> quadChars;
    std::vector<NewUIText::Vector3> stops;
    std::vector<int> stopIndices;
    std::vector<int> codePoints;
    std::vector<int> links;

    // Leaves out codePoints and links, which are resized and rewritten in full on each print.
    void Clear() {
        verts.clear();
        uvs.clear();
        cols.clear();
        symbols.clear();
        quadChars.clear();
        stops.clear();
        stopIndices.clear();
    }
};

// Sets the fonts back to none when a call ends, also by an exception. A measuring call leaves the
// font texture alone: the shrinking loop tries sizes it never prints.
struct Session {
    explicit Session(const TextSettings& s, bool measure = false) {
        // Set before Apply, because Apply ends by calling Update, which then already runs with the
        // flag in place.
        NewUIText::measureOnly = measure;
        NewUITextLayout::Apply(s);
    }
    ~Session() {
        NewUITextLayout::Release();
        NewUIText::measureOnly = false;
    }
    // A copy would release the fonts a second time, while the original session may still be using
    // them.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

}  // namespace

void NewUITextLayout::Apply(const TextSettings& s) {
    NewUIText::bitmapFont = nullptr;
    NewUIText::dynamicFont = nullptr;
    // A bitmap font that wraps a dynamic one is used as dynamic, so at most one of the two
    // pointers is set. The engine borrows raw pointers: the settings must keep the fonts alive
    // until Release.
    if (s.Bitmap && s.Bitmap->DynamicFontRef()) {
        NewUIText::dynamicFont = s.Bitmap->DynamicFontRef().get();
    } else if (s.Bitmap) {
        NewUIText::bitmapFont = s.Bitmap.get();
    } else {
        NewUIText::dynamicFont = s.Dynamic.get();
    }
    NewUIText::fontSize = s.FontSize;
    NewUIText::fontScale = s.FontScale;
    // Zero, negative and NaN densities all fall back to 1.
    NewUIText::pixelDensity = s.PixelDensity > 0.0f ? s.PixelDensity : 1.0f;
    // Bold is drawn as synthetic bold over the normal style.
    const bool bold = s.Style == FontStyle::Bold || s.Style == FontStyle::BoldAndItalic;
    // BoldAndItalic becomes Italic with the bold flag on, Bold becomes Normal with the flag on,
    // and other styles pass unchanged.
    NewUIText::fontStyle = s.Style == FontStyle::BoldAndItalic ? FontStyle::Italic
                           : bold                              ? FontStyle::Normal
                                                               : s.Style;
    NewUIText::bold = bold;
    NewUIText::alignment = ToEngine(s.Alignment);
    NewUIText::tint = s.Tint;
    NewUIText::rectWidth = s.RectWidth;
    NewUIText::rectHeight = s.RectHeight;
    NewUIText::regionWidth = s.RegionWidth;
    NewUIText::regionHeight = s.RegionHeight;
    NewUIText::maxLines = s.MaxLines;
    NewUIText::gradient = s.Gradient;
    NewUIText::gradientTop = s.GradientTop;
    NewUIText::gradientBottom = s.GradientBottom;
    NewUIText::encoding = s.Encoding;
    NewUIText::premultiply = false;
    NewUIText::symbolStyle = NewUIText::SymbolStyle::Normal;
    NewUIText::spacingX = s.SpacingX;
    NewUIText::spacingY = s.SpacingY;
    NewUIText::EmotionAtlas = nullptr;
    NewUIText::EmotionSymbols = nullptr;
    NewUIText::mColors.clear();
    NewUIText::mAlpha = 1.0f;
    NewUIText::codeAlign = NewUIText::Alignment::Automatic;
    // Must stay last: it computes the final size, spacing and line height from the fields written
    // above.
    NewUIText::Update();
}

void NewUITextLayout::Release() {
    NewUIText::bitmapFont = nullptr;
    NewUIText::dynamicFont = nullptr;
}

bool NewUITextLayout::WrapText(std::string_view text, const TextSettings& settings,
                               std::string& processed) {
    Session session(settings, true);
    std::u16string wrapped;
    // The flags are, in order, keepCharCount, wrapLineColors, useEllipsis and useSemantics.
    const bool fits = NewUIText::WrapText(ToUnits(text), wrapped, true, false, ellipsis_, true);
    processed = platform::Utf::FromUtf16(wrapped);
    return fits;
}

platform::Vector2 NewUITextLayout::CalculatePrintedSize(std::string_view processed,
                                                        const TextSettings& settings) {
    Session session(settings, true);
    // Two arguments select the overload that takes a font size; the three-argument one would
    // overwrite regionWidth and finalSize.
    return NewUIText::CalculatePrintedSize(ToUnits(processed), -1);
}

platform::ui::PrintedText NewUITextLayout::Print(std::string_view processed,
                                                 const TextSettings& settings) {
    platform::ui::PrintedText out;
    PrintInto(processed, settings, out);
    return out;
}

void NewUITextLayout::PrintInto(std::string_view processed, const TextSettings& settings,
                                platform::ui::PrintedText& out) {
    Session session(settings);
    const std::u16string text = ToUnits(processed);
    // Into the texture before anything is asked of them: the measuring calls only measured them.
    NewUIText::Prepare(text);
    // Cleared rather than replaced, so a caller that passes the same object again keeps its
    // capacity.
    out.Glyphs.clear();
    out.Carets.clear();
    out.Links.clear();
    out.Symbols.clear();
    out.LineHeight = NewUIText::finalLineHeight;

    // The engine's output lists, kept between prints (main thread) for their capacity: a label's
    // layout is mostly these few allocations otherwise. The engine appends: each starts empty.
    static PrintScratch scratch;
    auto& [verts, uvs, cols, symbols, quadChars, stops, stopIndices, cp, links] = scratch;
    scratch.Clear();
    NewUIText::Print(text, verts, &uvs, &cols, &symbols, &quadChars);
    // The lines the print followed; an empty text is one empty line.
    out.LineCount = text.empty() ? 1 : NewUIText::printedLines;
    CodePointIndices(text, cp);
    LinkOfCharacters(text, links, out.Links);
    out.Glyphs.reserve(quadChars.size());
    for (size_t q = 0; q < quadChars.size(); ++q) {
        platform::ui::PrintedGlyph g;
        // Each quad owns four consecutive entries in verts, uvs and cols: quad 2 uses 8 to 11.
        const size_t v = 4 * q;
        const int index = quadChars[q];
        g.CharIndex = cp[static_cast<size_t>(index)];
        g.Link = links[static_cast<size_t>(index)];
        // The box starts at the first corner and grows over all four, so it holds for slanted
        // quads: x values 3, 1, 9 and 11 give 1 to 11.
        g.V0 = {verts[v].x, verts[v].y};
        g.V1 = {verts[v].x, verts[v].y};
        for (size_t k = 0; k < 4; ++k) {
            const auto& p = verts[v + k];
            g.V0 = {std::min(g.V0.x, p.x), std::min(g.V0.y, p.y)};
            g.V1 = {std::max(g.V1.x, p.x), std::max(g.V1.y, p.y)};
            g.Corners[k] = {p.x, p.y};
            g.CornerUvs[k] = uvs[v + k];
            g.CornerColors[k] = cols[v + k];
        }
        // Corners 0 and 2 are opposite, and corners 0 and 1 supply the bottom and top colours.
        // Differences between left and right survive only in CornerColors.
        g.Uv0 = uvs[v];
        g.Uv1 = uvs[v + 2];
        g.Bottom = cols[v];
        g.Top = cols[v + 1];
        g.HasCorners = true;
        out.Glyphs.push_back(g);
    }

    for (const auto& s : symbols) {
        out.Symbols.push_back({0,
                               s.symbol->SpriteName(),
                               {s.position.x, s.position.y},
                               {static_cast<float>(s.symbol->Width()) * NewUIText::fontScale,
                                static_cast<float>(s.symbol->Height()) * NewUIText::fontScale}});
    }

    NewUIText::PrintApproximateCharacterPositions(text, stops, stopIndices);
    out.Carets.reserve(stops.size());
    // Half the scaled font size, added to each stop's y to get the caret's top: size 20 at scale
    // 0.5 adds 5.
    const float half = static_cast<float>(NewUIText::fontSize) * NewUIText::fontScale * 0.5f;
    int line = -1;
    float lineY = 0.0f;
    for (size_t k = 0; k < stops.size(); ++k) {
        const platform::Vector2 top{stops[k].x, stops[k].y + half};
        if (line < 0 || top.y != lineY) {
            ++line;
            lineY = top.y;
        }
        // Clamped to the text length, whose entry in the map is the end position.
        const int index =
            cp[static_cast<size_t>(std::min<int>(stopIndices[k], static_cast<int>(text.size())))];
        // Drops a stop that repeats the last caret, as the two halves of a surrogate pair can. The
        // same index at another position is kept.
        if (!out.Carets.empty() && out.Carets.back().CharIndex == index &&
            out.Carets.back().Position == top)
            continue;
        out.Carets.push_back({index, top, line});
    }
}

std::string NewUITextLayout::StripMarkup(std::string_view text, const TextSettings& settings) {
    // With markup off the bytes come back untouched, even invalid ones; the other path repairs
    // them through ToUnits.
    if (!settings.Encoding)
        return std::string(text);
    return platform::Utf::FromUtf16(NewUIText::StripSymbols(ToUnits(text)));
}

}  // namespace Orvex::UI
