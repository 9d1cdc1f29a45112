/*
 * Wraps, measures and places text that may carry bracket tags for colours and links. WrapText
 * turns its line breaks into '\n'; CalculatePrintedSize and Print then split at '\n' alone and
 * never wrap, so they expect text that is already wrapped. These three decode UTF-8 to code
 * points, build a Fonts for the settings and call Prepare before asking for metrics. Their width
 * sums must stay in step: same kerning, same spacing, tags taking no room. Positions have y up
 * with the first line's top at 0, so later lines have negative y.
 */
#include "platform/ui/BasicTextLayout.h"

#include <algorithm>
#include <vector>

#include "platform/base/Mathf.h"
#include "platform/base/Utf.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/FixedGlyphSource.h"
#include "platform/ui/LineBreak.h"

namespace platform::ui {

namespace {

// In a bitmap font this is drawn from the ordinary space glyph at half its advance.
constexpr char32_t ThinSpace = 0x2009;

// Gives -1 for anything that is not a hex digit, which makes the bracketed text ordinary text
// rather than a colour.
int HexValue(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// Reads digits in pairs, so "ff8000" gives 255, 128, 0. The caller must have checked that the text
// holds that many characters from at, and digits must be even. After a false return, bytes may be
// partly filled.
bool ReadHex(std::u32string_view text, size_t at, int digits, std::vector<int>& bytes) {
    bytes.clear();
    for (int i = 0; i < digits; i += 2) {
        const int hi = HexValue(text[at + static_cast<size_t>(i)]);
        const int lo = HexValue(text[at + static_cast<size_t>(i) + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes.push_back(hi * 16 + lo);
    }
    return true;
}

// One glyph's metrics relative to the pen and the top of its line (y up), scaled.
struct Metrics {
    // False when there is no glyph or no font; callers then draw nothing and leave the pen where
    // it is.
    bool Has = false;
    float Advance = 0.0f;
    // V0 is the lower left corner and V1 the upper right.
    Vector2 V0, V1;
    Vector2 Uv0, Uv1;
};

// Gives one view of metrics over both font sorts; a bitmap font wins when both are set. It keeps a
// reference to the settings, so they must outlive it.
class Fonts {
public:
    explicit Fonts(const TextSettings& s) : s_(s) {
        if (s.Bitmap)
            bitmap_ = s.Bitmap->Resolved();
    }

    // Requests the whole text at the same size and style that Get looks up; change one and the
    // other must follow.
    void Prepare(std::u32string_view text) const {
        if (!bitmap_ && s_.Dynamic)
            s_.Dynamic->RequestCharactersInTexture(text, s_.FinalSize(), s_.Style);
    }

    // prev is the character before c on the same line, or 0 at a line start, which turns kerning
    // off. Dynamic fonts ignore it.
    Metrics Get(char32_t c, char32_t prev) const {
        Metrics m;
        if (bitmap_) {
            const bool thin = c == ThinSpace;
            const BitmapGlyph* g = bitmap_->GetGlyph(static_cast<int>(thin ? U' ' : c));
            if (!g)
                return m;
            // The pair's kerning is looked up on the second glyph, keyed by the character before
            // it.
            const int kern = prev ? g->GetKerning(static_cast<int>(prev)) : 0;
            const float scale = s_.FontScale;
            m.Has = true;
            // The thin space is halved in whole numbers before kerning is added: advance 9 becomes
            // 4, kerning -1 makes 3, and a scale of 2 gives 6.
            m.Advance = static_cast<float>((thin ? g->Advance >> 1 : g->Advance) + kern) * scale;
            // Kerning is in the left edge as well as the advance, so this glyph and everything
            // after it shift together.
            const float left = static_cast<float>(g->OffsetX + kern);
            // OffsetY counts down from the line's top while y here points up: offset 3 and height
            // 10 give a glyph from -13 to -3.
            const float top = static_cast<float>(-g->OffsetY);
            m.V0 = Vector2(left, top - static_cast<float>(g->Height)) * scale;
            m.V1 = Vector2(left + static_cast<float>(g->Width), top) * scale;
            const float w = static_cast<float>(bitmap_->TexWidth()),
                        h = static_cast<float>(bitmap_->TexHeight());
            // Without a texture size the division is skipped and the texture coordinates keep
            // their defaults.
            if (w > 0.0f && h > 0.0f) {
                const Vector4& r = bitmap_->UvRect();
                auto u = [&](float px) { return r.x + px / w * r.z; };
                // Glyph rows count from the top of the texture and v from the bottom. In a texture
                // 256 high with a full UvRect, a glyph at Y 0 with height 32 spans v 0.875 to 1.
                auto v = [&](float py) { return r.y + (1.0f - py / h) * r.w; };
                m.Uv0 = {u(static_cast<float>(g->X)), v(static_cast<float>(g->Y + g->Height))};
                m.Uv1 = {u(static_cast<float>(g->X + g->Width)), v(static_cast<float>(g->Y))};
            }
            return m;
        }
        if (!s_.Dynamic)
            return m;
        CharacterInfo info;
        const int size = s_.FinalSize();
        if (!s_.Dynamic->GetCharacterInfo(c, info, size, s_.Style))
            return m;
        const float scale = s_.FontScale * s_.PixelDensity;
        const float ascent = static_cast<float>(s_.Dynamic->Ascent(size));
        m.Has = true;
        m.Advance = static_cast<float>(info.Advance) * scale;
        // Dynamic metrics are relative to the baseline; taking off the ascent makes them relative
        // to the line's top. MinY -4 and MaxY 12 with ascent 14 become -18 and -2 before scaling.
        m.V0 =
            Vector2(static_cast<float>(info.MinX), static_cast<float>(info.MinY) - ascent) * scale;
        m.V1 =
            Vector2(static_cast<float>(info.MaxX), static_cast<float>(info.MaxY) - ascent) * scale;
        m.Uv0 = info.UvBottomLeft;
        m.Uv1 = info.UvTopRight;
        return m;
    }

private:
    const TextSettings& s_;
    const BitmapFont* bitmap_ = nullptr;
};

float Spacing(const TextSettings& s) {
    return s.SpacingX * s.FontScale;
}

// Width of a line (tags skipped), without the spacing after its last character.
float LineWidth(std::u32string_view line, const TextSettings& s, const Fonts& fonts) {
    float width = 0.0f;
    char32_t prev = 0;
    // Keeps a line with no drawn character at width 0 instead of minus one spacing. Three advances
    // of 10 with spacing 2 give 36 - 2 = 34.
    bool any = false;
    for (size_t i = 0; i < line.size();) {
        if (s.Encoding && line[i] == U'[') {
            const auto tag = BasicTextLayout::ParseTag(line, i);
            if (tag.Kind != BasicTextLayout::TagKind::None) {
                // prev is left alone, so the characters on both sides of a tag still kern with
                // each other.
                i += static_cast<size_t>(tag.Length);
                continue;
            }
        }
        const Metrics m = fonts.Get(line[i], prev);
        if (m.Has) {
            width += m.Advance + Spacing(s);
            any = true;
        }
        prev = line[i];
        ++i;
    }
    return any ? width - Spacing(s) : 0.0f;
}

// Returns views into text, which must stay alive while they are used. There is one more line than
// there are newlines: "a\n" gives "a" and an empty line, and empty text gives one empty line.
std::vector<std::u32string_view> SplitLines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

// How many lines fit the region; it can be 0, which WrapText handles.
int LineLimit(const TextSettings& s) {
    const float lineHeight = s.LineHeight();
    int limit = 1 << 30;
    if (lineHeight > 0.0f) {
        // The last line needs no spacing below it, so one spacing is added to the height. With
        // height 46, spacing 4 and line height 24, 50 / 24 gives 2 lines where 46 / 24 would give
        // 1.
        limit = Mathf::FloorToInt((static_cast<float>(s.RegionHeight) + s.SpacingY * s.FontScale) /
                                  lineHeight);
    }
    // A MaxLines of 0 or less sets no cap.
    if (s.MaxLines > 0)
        limit = std::min(limit, s.MaxLines);
    return limit;
}

}  // namespace

// Recognises one tag starting at at, which must not be past the end of t. A kind of None means the
// '[' is ordinary text; otherwise Length counts the whole tag with its brackets, and callers skip
// by it.
BasicTextLayout::Tag BasicTextLayout::ParseTag(std::u32string_view t, size_t at) {
    Tag tag;
    const size_t left = t.size() - at;
    if (left < 3 || t[at] != U'[')
        return tag;
    if (t.substr(at, 3) == U"[-]") {
        tag.Kind = TagKind::PopColor;
        tag.Length = 3;
        return tag;
    }
    if (left >= 6 && t.substr(at, 6) == U"[/url]") {
        tag.Kind = TagKind::EndLink;
        tag.Length = 6;
        return tag;
    }
    if (left >= 6 && t.substr(at, 5) == U"[url=") {
        // The target runs to the first ']', so it cannot contain one, though it may be empty. In
        // "[url=a]" the bracket is at offset 6, giving Length 7 and target "a". Without a closing
        // bracket this is no tag.
        const size_t close = t.find(U']', at + 5);
        if (close == std::u32string_view::npos)
            return tag;
        tag.Kind = TagKind::Link;
        tag.Length = static_cast<int>(close - at + 1);
        tag.Target = std::u32string(t.substr(at + 5, close - at - 5));
        return tag;
    }
    std::vector<int> bytes;
    // The length test comes first because it guards the read of t[at + 7]. A ']' there also rules
    // out the eight-digit form, so the order of the two colour tests does not matter.
    if (left >= 8 && t[at + 7] == U']' && ReadHex(t, at + 1, 6, bytes)) {
        tag.Kind = TagKind::Color;
        tag.Length = 8;
        tag.Value = Color::FromBytes(static_cast<std::uint8_t>(bytes[0]),
                                     static_cast<std::uint8_t>(bytes[1]),
                                     static_cast<std::uint8_t>(bytes[2]));
        return tag;
    }
    // The fourth byte is the alpha; Print tells this form from the six-digit one by its Length.
    if (left >= 10 && t[at + 9] == U']' && ReadHex(t, at + 1, 8, bytes)) {
        tag.Kind = TagKind::Color;
        tag.Length = 10;
        tag.Value = Color::FromBytes(
            static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
            static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
        return tag;
    }
    return tag;
}

// Uses the same ParseTag as the layout, so exactly what is laid out as text remains, including a
// '[' that starts no tag.
std::string BasicTextLayout::StripMarkup(std::string_view text, const TextSettings& settings) {
    if (!settings.Encoding)
        return std::string(text);
    const std::u32string u = Utf::ToUtf32(text);
    std::u32string out;
    for (size_t i = 0; i < u.size();) {
        if (u[i] == U'[') {
            const Tag tag = ParseTag(u, i);
            if (tag.Kind != TagKind::None) {
                i += static_cast<size_t>(tag.Length);
                continue;
            }
        }
        out.push_back(u[i++]);
    }
    return Utf::FromUtf32(out);
}

// Fills lines greedily, and moves back to the last break opportunity when a character does not
// fit. Returns false when the line limit stops it; processed then holds the lines reached so far,
// without the text that had no line to go to.
bool BasicTextLayout::WrapText(std::string_view text, const TextSettings& s,
                               std::string& processed) {
    const std::u32string u = Utf::ToUtf32(text);
    const Fonts fonts(s);
    fonts.Prepare(u);
    const int limit = LineLimit(s);
    processed.clear();
    // Nothing can be placed in such a region, so just empty text counts as fitting.
    if (limit < 1 || s.RegionWidth < 1)
        return u.empty();

    std::vector<std::u32string> lines(1);
    float width = 0.0f;    // of the current line, with the spacing after each character
    bool visible = false;  // the current line has a drawn character
    // An index into lines.back(), so it must be reset whenever a new line begins.
    size_t breakAt = std::u32string::npos;  // where the current line may break
    bool dropAtBreak = false;               // the break character (a space) goes
    char32_t prev = 0;
    bool fits = true;
    const float spacing = Spacing(s);
    const float region = static_cast<float>(s.RegionWidth);

    // Carried text is measured afresh because its first character no longer kerns with the one
    // before it. This also sets visible and prev, so the main loop can go on as if it had placed
    // the text itself.
    auto remeasure = [&](const std::u32string& line) {
        width = 0.0f;
        visible = false;
        char32_t p = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (s.Encoding && line[i] == U'[') {
                const Tag tag = ParseTag(line, i);
                if (tag.Kind != TagKind::None) {
                    // One less than the tag's length, as the loop's ++i adds the last step.
                    i += static_cast<size_t>(tag.Length) - 1;
                    continue;
                }
            }
            const Metrics m = fonts.Get(line[i], p);
            if (m.Has) {
                width += m.Advance + spacing;
                visible = true;
            }
            p = line[i];
        }
        prev = p;
    };
    // Starts a new line; false when the line limit is reached.
    auto newLine = [&](std::u32string carry) {
        // Checked before the push, so there are never more lines than the limit; the carried text
        // is dropped in that case.
        if (static_cast<int>(lines.size()) >= limit)
            return false;
        lines.push_back(std::move(carry));
        breakAt = std::u32string::npos;
        remeasure(lines.back());
        return true;
    };

    for (size_t i = 0; i < u.size() && fits;) {
        if (s.Encoding && u[i] == U'[') {
            const Tag tag = ParseTag(u, i);
            if (tag.Kind != TagKind::None) {
                // Tags are copied whole at no width and leave prev alone, so they are never split
                // and do not hide a break between the characters around them.
                lines.back().append(u, i, static_cast<size_t>(tag.Length));
                i += static_cast<size_t>(tag.Length);
                continue;
            }
        }
        const char32_t c = u[i];
        if (c == U'\n') {
            if (!newLine({}))
                fits = false;
            prev = 0;
            ++i;
            continue;
        }
        const Metrics m = fonts.Get(c, prev);
        // Text with a wide character may break without a space. This runs before the overflow
        // test, so a break directly in front of c can be used for c itself.
        if (m.Has && prev != 0 && c != U' ' && prev != U' ' &&
            (FixedGlyphSource::IsWide(prev) || FixedGlyphSource::IsWide(c)) &&
            LineBreak::Between(prev, c)) {
            breakAt = lines.back().size();
            dropAtBreak = false;
        }
        // visible ensures a line takes at least one drawn character, however narrow the region;
        // otherwise a glyph wider than the region would open new lines forever. Spaces may hang
        // over the edge. With region 34, advance 10 and spacing 2, the third character fits
        // exactly: 24 + 10 = 34.
        if (m.Has && visible && width + m.Advance > region && c != U' ') {
            std::u32string& line = lines.back();
            std::u32string carry;
            if (breakAt != std::u32string::npos) {
                // With room for four characters, "ab cd" overflows at 'd' with breakAt 2: the line
                // becomes "ab", the space goes and "c" is carried over. With no break noted, carry
                // stays empty and the word is cut before this character.
                carry = line.substr(breakAt + (dropAtBreak ? 1 : 0));
                line.erase(breakAt);
            }
            if (!newLine(std::move(carry))) {
                fits = false;
                break;
            }
            continue;  // measure this character again on the new line
        }
        // This also drops spaces after a typed '\n'. The first line keeps its leading spaces, and
        // so does a line that already holds a tag.
        if (c == U' ' && !visible && lines.size() > 1 && lines.back().empty()) {
            ++i;  // a wrapped line does not start with a space
            continue;
        }
        lines.back().push_back(c);
        if (m.Has) {
            width += m.Advance + spacing;
            visible = true;
        }
        if (c == U' ') {
            // The latest space replaces any earlier break, so in a run of spaces just the last one
            // is dropped and the others stay at the line's end.
            breakAt = lines.back().size() - 1;
            dropAtBreak = true;
        }
        prev = c;
        ++i;
    }
    // Wrapped and typed breaks both become '\n' here, so later steps cannot tell them apart, and
    // Print's indices refer to this text rather than to the input.
    std::u32string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            joined.push_back(U'\n');
        joined += lines[i];
    }
    processed = Utf::FromUtf32(joined);
    return fits;
}

Vector2 BasicTextLayout::CalculatePrintedSize(std::string_view processed, const TextSettings& s) {
    // SplitLines would count empty text as one line and give it a height.
    if (processed.empty())
        return {};
    const std::u32string u = Utf::ToUtf32(processed);
    const Fonts fonts(s);
    fonts.Prepare(u);
    const auto lines = SplitLines(u);
    float width = 0.0f;
    for (auto line : lines)
        width = std::max(width, LineWidth(line, s, fonts));
    // The spacing below the last line is taken off: two lines of 24 with spacing 4 are 44 high.
    const float height =
        static_cast<float>(lines.size()) * s.LineHeight() - s.SpacingY * s.FontScale;
    return {width, std::max(0.0f, height)};
}

// Walks each line with a pen, giving glyph quads, caret places and link targets. Character indices
// count code points of processed, tags and newlines included.
PrintedText BasicTextLayout::Print(std::string_view processed, const TextSettings& s) {
    PrintedText out;
    const std::u32string u = Utf::ToUtf32(processed);
    const Fonts fonts(s);
    fonts.Prepare(u);
    out.LineHeight = s.LineHeight();
    // Declared outside the line loop, as is link, so a colour or link opened on one line carries
    // on over the next. The white at the bottom is never popped, so back() stays valid after
    // surplus "[-]" tags.
    std::vector<Color> colors{Color::White()};  // markup colours; the tint multiplies them
    int link = -1;
    const float spacing = Spacing(s);
    size_t index = 0;  // code point index of the line's start
    int lineNo = 0;
    for (auto line : SplitLines(u)) {
        const float lineWidth = LineWidth(line, s, fonts);
        float x = 0.0f;
        if (s.Alignment == TextAlignment::Center) {
            // Alignment uses RectWidth, not the RegionWidth that wrapping uses, and rounds the
            // start to a whole unit: width 40.5 in 100 starts at 30, from 29.75. A line wider than
            // the rect starts at a negative x.
            x = Mathf::Round((static_cast<float>(s.RectWidth) - lineWidth) * 0.5f);
        } else if (s.Alignment == TextAlignment::Right) {
            x = Mathf::Round(static_cast<float>(s.RectWidth) - lineWidth);
        }
        const float y = -static_cast<float>(lineNo) * out.LineHeight;
        char32_t prev = 0;
        for (size_t i = 0; i < line.size();) {
            const int charIndex = static_cast<int>(index + i);
            if (s.Encoding && line[i] == U'[') {
                const Tag tag = ParseTag(line, i);
                if (tag.Kind != TagKind::None) {
                    if (tag.Kind == TagKind::Color) {
                        Color c = tag.Value;
                        // After "[ff000080]", "[00ff00]" is green that still has alpha 0x80.
                        if (tag.Length == 8)
                            c.a = colors.back().a;  // six digits keep the alpha in force
                        colors.push_back(c);
                    } else if (tag.Kind == TagKind::PopColor) {
                        if (colors.size() > 1)
                            colors.pop_back();
                    } else if (tag.Kind == TagKind::Link) {
                        // Glyphs refer to a link by its index in out.Links. Each link tag adds an
                        // entry, even for a repeated target, and a second one without an end tag
                        // between them simply takes over.
                        link = static_cast<int>(out.Links.size());
                        out.Links.push_back(Utf::FromUtf32(tag.Target));
                    } else if (tag.Kind == TagKind::EndLink) {
                        link = -1;
                    }
                    i += static_cast<size_t>(tag.Length);
                    continue;
                }
            }
            // Added before the pen moves and whether or not the font has the glyph, so each
            // character outside tags has a caret at its left side.
            out.Carets.push_back({charIndex, {x, y}, lineNo});
            const Metrics m = fonts.Get(line[i], prev);
            if (m.Has) {
                PrintedGlyph g;
                g.CharIndex = charIndex;
                g.V0 = {x + m.V0.x, y + m.V0.y};
                g.V1 = {x + m.V1.x, y + m.V1.y};
                g.Uv0 = m.Uv0;
                g.Uv1 = m.Uv1;
                const Color c = s.Tint * colors.back();
                g.Bottom = s.Gradient ? c * s.GradientBottom : c;
                g.Top = s.Gradient ? c * s.GradientTop : c;
                g.Link = link;
                // A glyph without area, such as a blank space, yields no quad, but the pen below
                // still moves on.
                if (m.V1.x > m.V0.x && m.V1.y > m.V0.y)
                    out.Glyphs.push_back(g);
                x += m.Advance + spacing;
            }
            prev = line[i];
            ++i;
        }
        // The caret after the last character, indexed at the newline or the text's end. "ab\ncd"
        // gives indices 0, 1, 2 on the first line and 3, 4, 5 on the second.
        out.Carets.push_back({static_cast<int>(index + line.size()), {x, y}, lineNo});
        // The extra 1 steps over the newline that SplitLines left out.
        index += line.size() + 1;
        ++lineNo;
    }
    out.LineCount = lineNo;
    return out;
}

}  // namespace platform::ui
