// Printing, alignment, character positions and the caret of the text engine (NewUIText.h).
#include <algorithm>

#include "platform/base/Mathf.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/FontSymbol.h"
#include "ui/text/NewUIText.h"

namespace Orvex::UI {

using platform::Mathf;

namespace {

// The file's single rounding rule: colours, centring, justifying and the wrap tests all go through
// it, so a change here moves all of them together.
int RoundPrintPixels(float f) {
    return Mathf::RoundToInt(f);
}

// A colour as the 8-bit vertex colour it becomes.
NewUIText::Color Quantise(const NewUIText::Color& c) {
    // Clamping first keeps the rounded byte within 0 to 255. For example 0.25 * 255 = 63.75 rounds
    // to 64, and the colour becomes 64 / 255, about 0.251.
    auto q = [](float v) {
        return static_cast<float>(RoundPrintPixels(Mathf::Clamp01(v) * 255.0f)) / 255.0f;
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Space, thin space, hair space and zero-width space. Print only advances the pen for these unless
// a line has to be drawn through them.
bool IsBlank(int ch) {
    return ch == 0x20 || ch == 0x2009 || ch == 0x200A || ch == 0x200B;
}

void Repeat(std::vector<NewUIText::Color>& out, const NewUIText::Color& c, int count) {
    for (int k = 0; k < count; ++k)
        out.push_back(c);
}

// Corner order matters: the first two vertices share the left x and the last two the right x.
// Align's justified branch and the UV and colour order in Print depend on it.
void Quad(std::vector<NewUIText::Vector3>& verts, float x0, float x1, float ya, float yb) {
    verts.push_back({x0, ya, 0.0f});
    verts.push_back({x0, yb, 0.0f});
    verts.push_back({x1, yb, 0.0f});
    verts.push_back({x1, ya, 0.0f});
}

// The layout's y grows downwards while vertex y grows upwards, hence the negation. The caret is 2
// units wide, centred on the pen, and reaches fs below the line's top.
void CaretQuad(std::vector<NewUIText::Vector3>& out, float x, float y, float fs) {
    out.push_back({x - 1.0f, -y - fs, 0.0f});
    out.push_back({x - 1.0f, -y, 0.0f});
    out.push_back({x + 1.0f, -y, 0.0f});
    out.push_back({x + 1.0f, -y - fs, 0.0f});
}

// A 2-unit sliver that starts at the pen, used where a selected line has no character to
// highlight.
void Mark(std::vector<NewUIText::Vector3>& out, float x, float y, float fs) {
    out.push_back({x, -y - fs, 0.0f});
    out.push_back({x, -y, 0.0f});
    out.push_back({x + 2.0f, -y, 0.0f});
    out.push_back({x + 2.0f, -y - fs, 0.0f});
}

}  // namespace

// Moves the vertices from indexOffset to the end, so the caller must pass the index where the
// current line starts and call this before adding the next line. The elements argument is the
// vertex count per item: 4 for quads, 2 for boxes, 1 for points. The return value is the shift,
// for things kept outside verts. A codeAlign other than Automatic wins over the label's alignment.
float NewUIText::Align(std::vector<Vector3>& verts, int indexOffset, float printedWidth,
                       int elements) {
    const Alignment effective = codeAlign != Alignment::Automatic ? codeAlign : alignment;
    const int count = static_cast<int>(verts.size());
    const float width = static_cast<float>(rectWidth);
    switch (effective) {
        case Alignment::Right: {
            const float diff = width - printedWidth;
            // A line wider than the rect stays at its left edge instead of being pushed out on the
            // left.
            if (diff < 0.0f)
                return 0.0f;
            for (int i = indexOffset; i < count; ++i)
                verts[static_cast<size_t>(i)].x += diff;
            return diff;
        }
        case Alignment::Center: {
            float indent = (width - printedWidth) * 0.5f;
            if (indent < 0.0f)
                return 0.0f;
            // When the leftover and the rect width differ in parity, half a scaled pixel is added.
            // At scale 1, width 100 and text 51 leave 49, so 24.5 becomes 25; width 101 and text
            // 50 leave 51, both odd, so 25.5 stays.
            const bool oddDiff = (RoundPrintPixels(width - printedWidth) & 1) == 1;
            const bool oddWidth = (rectWidth & 1) == 1;
            if (oddDiff != oddWidth)
                indent += 0.5f * fontScale;
            for (int i = indexOffset; i < count; ++i)
                verts[static_cast<size_t>(i)].x += indent;
            return indent;
        }
        case Alignment::Justified: {
            // Lines filling less than 65% of the width stay left, so a short last line is not torn
            // apart.
            if (printedWidth < width * 0.65f)
                return 0.0f;
            const float indent = (width - printedWidth) * 0.5f;
            if (indent < 1.0f)
                return 0.0f;
            // Whole items on this line. With one item the loop below does not run, so the step
            // computed from n - 1 goes unused.
            const int n = (count - indexOffset) / elements;
            if (n < 1)
                return 0.0f;
            const float scale = width / printedWidth;
            const float step = 1.0f / static_cast<float>(n - 1);
            // The first item keeps its place, so the loop starts at 1. Each later item keeps its
            // width w while its position slides from left-anchored to right-anchored as t grows to
            // 1. With width 200 and text 160 the scale is 1.25; a last quad at 150 to 160 lands at
            // 190 to 200, flush with the right edge.
            for (int c = 1, i = indexOffset + elements; c < n; ++c, i += elements) {
                const float x0 = verts[static_cast<size_t>(i)].x;
                // Half of elements is the offset of a vertex on the right edge: 2 for a quad, 1
                // for a box. For a point it is 0, the point itself, so w is 0.
                const float x1 = verts[static_cast<size_t>(i + elements / 2)].x;
                const float w = x1 - x0;
                const float t = static_cast<float>(c) * step;
                const float left = static_cast<float>(
                    RoundPrintPixels(Mathf::Lerp(x0 * scale, x1 * scale - w, t)));
                const float right = static_cast<float>(
                    RoundPrintPixels(Mathf::Lerp(x0 * scale + w, x1 * scale, t)));
                if (elements == 4) {
                    verts[static_cast<size_t>(i)].x = verts[static_cast<size_t>(i + 1)].x = left;
                    verts[static_cast<size_t>(i + 2)].x = verts[static_cast<size_t>(i + 3)].x =
                        right;
                } else if (elements == 2) {
                    verts[static_cast<size_t>(i)].x = left;
                    verts[static_cast<size_t>(i + 1)].x = right;
                } else {
                    verts[static_cast<size_t>(i)].x = left;
                }
            }
            return indent;
        }
        default:
            return 0.0f;
    }
}

// Appends to the given buffers and leaves what they already hold. The optional outputs must stay
// in step with verts: four UVs and four colours per quad, and one quadChars entry, the character's
// index in text, per quad. Lines are measured first by CalculateLines, then one pass draws the
// characters and aligns each line as it ends.
void NewUIText::Print(std::u16string_view text, std::vector<Vector3>& verts,
                      std::vector<Vector2>* uvs, std::vector<Color>* cols,
                      std::vector<PrintedSymbol>* symbols, std::vector<int>* quadChars) {
    if (text.empty())
        return;
    int indexOffset = static_cast<int>(verts.size());
    Prepare(text);
    // Underlines and strikes are drawn with the font's own dashes.
    if (encoding && (text.find(u"[u]") != std::u16string_view::npos ||
                     text.find(u"[s]") != std::u16string_view::npos))
        Prepare(u"_-");
    // The white base entry makes mColors.back() valid before a tag has pushed a colour.
    mColors.push_back(Color::White());
    mAlpha = 1.0f;
    Color gb = tint * gradientBottom;
    Color gt = tint * gradientTop;
    Color uc = Quantise(tint);
    // These are static members, so values left by this print would carry into the next one. Each
    // return after the colour stack is filled must run this.
    auto finish = [] {
        mColors.clear();
        bold = false;
        codeAlign = Alignment::Automatic;
    };
    // Kept between prints for its capacity (main thread; nothing below prints again).
    static std::vector<std::pair<int, float>> lines;
    // Each entry is used as the index of the line's first character and the line's height.
    CalculateLines(text, lines);
    printedLines = static_cast<int>(lines.size());
    if (lines.empty()) {
        finish();
        return;
    }
    size_t line = 0;
    float lineHeight = lines[0].second;
    float x = 0.0f, y = 0.0f;
    int prev = 0, sub = 0;
    bool italic = false, underline = false, strike = false, ignoreColor = false;
    const float sizePD = static_cast<float>(finalSize) * pixelDensity;

    platform::ui::Vector4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    float scaleX = 0.0f, scaleY = 0.0f;
    if (bitmapFont != nullptr) {
        uvRect = bitmapFont->UvRect();
        const int tw = bitmapFont->TexWidth(), th = bitmapFont->TexHeight();
        // A texture size of zero gives a zero scale instead of a division by zero.
        scaleX = tw > 0 ? uvRect.z / static_cast<float>(tw) : 0.0f;
        scaleY = th > 0 ? uvRect.w / static_cast<float>(th) : 0.0f;
    }
    // Bitmap glyph coordinates are texture pixels counted from the top, so y is flipped inside
    // uvRect. With rect {0, 0.5, 0.5, 0.5} and a 100 by 100 texture, (20, 40) becomes (0.1, 0.8).
    // Without a bitmap font the coordinates are used as they are.
    auto toUv = [&](Vector2 p) {
        return bitmapFont != nullptr
                   ? Vector2{uvRect.x + scaleX * p.x, uvRect.y + uvRect.w - scaleY * p.y}
                   : p;
    };
    std::vector<int> lineSymbols;
    auto alignLine = [&] {
        // The pen has already added spacing after the last character, which is not part of the
        // printed width.
        const float shift = Align(verts, indexOffset, x - finalSpacingX, 4);
        if (symbols != nullptr) {
            for (int k : lineSymbols)
                (*symbols)[static_cast<size_t>(k)].position.x += shift;
        }
        // Cleared so that the next line's shift does not move these symbols again.
        lineSymbols.clear();
    };
    auto effectiveLeft = [] {
        return (codeAlign != Alignment::Automatic ? codeAlign : alignment) == Alignment::Left;
    };
    auto gradientPair = [&](float ya, float yb, Color& c0, Color& c1) {
        // Height 0 gives the top colour and -sizePD the bottom one. With sizePD 20, scale 1 and ya
        // -15 the factor is (20 - 15) / 20 = 0.25, a quarter of the way from bottom to top.
        c0 = Quantise(Color::Lerp(gb, gt, (sizePD + ya / fontScale) / sizePD));
        c1 = Quantise(Color::Lerp(gb, gt, (sizePD + yb / fontScale) / sizePD));
        s_c0 = c0;
        s_c1 = c1;
    };

    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        // Tested with >= because a tag or symbol can carry i past the exact start of the line. The
        // finished line is aligned while x still holds its width, and y advances by the old line's
        // height before the new one is read.
        if (line + 1 < lines.size() && i >= lines[line + 1].first) {
            alignLine();
            indexOffset = static_cast<int>(verts.size());
            y += lineHeight;
            ++line;
            lineHeight = lines[line].second;
            x = 0.0f;
            prev = 0;
        }
        const int ch = CharacterAt(text, i);
        // The newline does not move the pen; the check at the top of the loop does that at the
        // next line's first character. Advancing indexOffset here leaves that later alignLine
        // nothing to shift a second time.
        if (ch == u'\n') {
            if (!effectiveLeft()) {
                alignLine();
                indexOffset = static_cast<int>(verts.size());
            }
            continue;
        }
        if (ch < 0x20) {
            prev = ch;
            continue;
        }
        if (encoding) {
            // Parsing works on a copy, so i stays put when the text is not a tag and the bracket
            // prints as an ordinary character.
            int at = i;
            if (ParseSymbol(text, at, &mColors, premultiply, sub, bold, italic, underline, strike,
                            ignoreColor)) {
                Color c;
                // With ignoreColor the tag's colour keeps its own red, green and blue and takes
                // only alpha from the tint.
                if (ignoreColor) {
                    c = mColors.back();
                    c.a *= mAlpha * tint.a;
                } else {
                    c = tint * mColors.back();
                    c.a *= mAlpha;
                }
                uc = Quantise(c);
                // Runs after uc is set, so these extra alpha factors reach only the gradient ends.
                // With four entries on the stack, the first two are multiplied in.
                for (size_t j = 0; j + 2 < mColors.size(); ++j)
                    c.a *= mColors[j].a;
                if (gradient) {
                    gb = gradientBottom * c;
                    gt = gradientTop * c;
                }
                // The loop's own increment then lands on the first character after the tag.
                i = at - 1;
                continue;
            }
        }
        if (const Symbol* symbol = FindSymbol(text, i, length)) {
            const float x0 = x + static_cast<float>(symbol->OffsetX()) * fontScale;
            const float top = -(y + (lineHeight - static_cast<float>(symbol->Height())) * 0.5f +
                                static_cast<float>(symbol->OffsetY()) * fontScale);
            const float x1 = x0 + static_cast<float>(symbol->Width()) * fontScale;
            const float bottom = top - static_cast<float>(symbol->Height()) * fontScale;
            // A symbol becomes a quad in this mesh, or, with atlas symbols, an entry holding its
            // centre for the caller. The pen advances either way, even when no symbols list was
            // passed.
            if (!useAtlasSymbols) {
                Quad(verts, x0, x1, bottom, top);
                if (uvs != nullptr) {
                    const auto& r = symbol->UvRect();
                    uvs->push_back({r.x, r.y});
                    uvs->push_back({r.x, r.y + r.w});
                    uvs->push_back({r.x + r.z, r.y + r.w});
                    uvs->push_back({r.x + r.z, r.y});
                }
                if (cols != nullptr) {
                    // Symbols that are not Colored keep their own colours but still fade with the
                    // text's alpha.
                    Repeat(*cols,
                           symbolStyle == SymbolStyle::Colored ? uc : Color(1.0f, 1.0f, 1.0f, uc.a),
                           4);
                }
                if (quadChars != nullptr)
                    quadChars->push_back(i);
            } else if (symbols != nullptr) {
                // Taken before the push, so it is the index the new entry gets. alignLine uses it
                // to shift the symbol along with its line.
                lineSymbols.push_back(static_cast<int>(symbols->size()));
                symbols->push_back({symbol, {(x0 + x1) * 0.5f, (top + bottom) * 0.5f, 0.0f}});
            }
            x += finalSpacingX + static_cast<float>(symbol->Advance()) * fontScale;
            prev = 0;
            i += symbol->Length() - 1;
            continue;
        }
        const GlyphInfo* g = GetGlyph(ch, prev);
        if (g == nullptr)
            continue;
        Vector2 v0 = g->v0, v1 = g->v1;
        const Vector2 gu0 = g->u0, gu2 = g->u2;
        const int channel = g->channel;
        float w = finalSpacingX + g->advance;
        // Sub- and superscript glyphs print at three quarters size, and their advance, spacing
        // included, shrinks as well. With font size 20 at scale 1, sub 1 moves the glyph down by 8
        // and other non-zero values move it up by 1.
        if (sub != 0) {
            v0 = v0 * 0.75f;
            v1 = v1 * 0.75f;
            const float shift = sub == 1 ? -fontScale * static_cast<float>(fontSize) * 0.4f
                                         : fontScale * static_cast<float>(fontSize) * 0.05f;
            v0.y += shift;
            v1.y += shift;
            w *= 0.75f;
        }
        // Under an underline or strike a blank goes on to the drawing code, otherwise the line
        // would have gaps between words.
        if (IsBlank(ch) && !underline && !strike) {
            prev = ch;
            x += w;
            continue;
        }
        // Bold is the same glyph drawn four times at the mBoldOffset pairs, so each stream below
        // must add its data once per copy.
        const int copies = bold ? 4 : 1;
        if (uvs != nullptr) {
            const Vector2 u0 = toUv(gu0), u2 = toUv(gu2);
            for (int k = 0; k < copies; ++k) {
                uvs->push_back(u0);
                uvs->push_back({u0.x, u2.y});
                uvs->push_back(u2);
                uvs->push_back({u2.x, u0.y});
            }
        }
        if (cols != nullptr) {
            if (channel == 0 || channel == 15) {
                if (gradient) {
                    Color c0, c1;
                    gradientPair(v0.y, v1.y, c0, c1);
                    for (int k = 0; k < copies; ++k) {
                        cols->push_back(c0);
                        cols->push_back(c1);
                        cols->push_back(c1);
                        cols->push_back(c0);
                    }
                } else {
                    Repeat(*cols, uc, 4 * copies);
                }
            } else {
                // Glyphs held in a single texture channel get a coded colour: each component is
                // squeezed to at most 0.49, then the glyph's channel is raised by 0.51. White on
                // channel 4 gives red 1.0 and the rest 0.49, so the selected channel always stands
                // above 0.5. The gradient is not applied here.
                Color col = uc * 0.49f;
                switch (channel) {
                    case 1:
                        col.b += 0.51f;
                        break;
                    case 2:
                        col.g += 0.51f;
                        break;
                    case 4:
                        col.r += 0.51f;
                        break;
                    case 8:
                        col.a += 0.51f;
                        break;
                    default:
                        break;
                }
                Repeat(*cols, Quantise(col), 4 * copies);
            }
        }
        // Centres glyphs in a line made taller by a symbol. With finalLineHeight 20 and lineHeight
        // 30, dy is -5, which lowers them by 5.
        const float dy = (finalLineHeight - lineHeight) * 0.5f;
        const float X0 = x + v0.x, X1 = x + v1.x;
        const float Y0 = v0.y - y + dy, Y1 = v1.y - y + dy;
        // The v0 edge moves left and the v1 edge right, so a glyph 20 high leans by 2 each way
        // without changing its advance.
        const float s = italic ? 0.1f * (v1.y - v0.y) : 0.0f;
        for (int k = 0; k < copies; ++k) {
            const float ox = bold ? mBoldOffset[2 * k] : 0.0f;
            const float oy = bold ? mBoldOffset[2 * k + 1] : 0.0f;
            verts.push_back({X0 + ox - s, Y0 + oy, 0.0f});
            verts.push_back({X0 + ox + s, Y1 + oy, 0.0f});
            verts.push_back({X1 + ox + s, Y1 + oy, 0.0f});
            verts.push_back({X1 + ox - s, Y0 + oy, 0.0f});
            if (quadChars != nullptr)
                quadChars->push_back(i);
        }
        if (underline || strike) {
            // Strike takes precedence when both are on, so a character gets at most one line.
            if (const GlyphInfo* dash = GetGlyph(strike ? u'-' : u'_', ch)) {
                if (uvs != nullptr) {
                    const Vector2 u0 = toUv(dash->u0), u2 = toUv(dash->u2);
                    // Sampling only the middle column of the dash lets it stretch over the whole
                    // advance without its ends showing. The quad runs from x to x + w, spacing
                    // included, so neighbouring pieces meet; that is why x advances only
                    // afterwards.
                    const float cx = (u0.x + u2.x) * 0.5f;
                    for (int k = 0; k < copies; ++k) {
                        uvs->push_back({cx, u0.y});
                        uvs->push_back({cx, u2.y});
                        uvs->push_back({cx, u2.y});
                        uvs->push_back({cx, u0.y});
                    }
                }
                const float D0 = dash->v0.y - y, D1 = dash->v1.y - y;
                for (int k = 0; k < copies; ++k) {
                    const float ox = bold ? mBoldOffset[2 * k] : 0.0f;
                    const float oy = bold ? mBoldOffset[2 * k + 1] : 0.0f;
                    Quad(verts, x + ox, x + w + ox, D0 + oy, D1 + oy);
                    if (quadChars != nullptr)
                        quadChars->push_back(i);
                }
                if (cols != nullptr) {
                    if (gradient) {
                        Color c0, c1;
                        gradientPair(dash->v0.y, dash->v1.y, c0, c1);
                        for (int k = 0; k < copies; ++k) {
                            cols->push_back(c0);
                            cols->push_back(c1);
                            cols->push_back(c1);
                            cols->push_back(c0);
                        }
                    } else {
                        Repeat(*cols, uc, 4 * copies);
                    }
                }
            }
        }
        prev = ch;
        x += w;
    }
    if (!effectiveLeft() && indexOffset < static_cast<int>(verts.size()))
        alignLine();
    finish();
}

// --- positions, hit tests and caret --------------------------------------------------------------------

void NewUIText::PrintApproximateCharacterPositions(std::u16string_view text,
                                                   std::vector<Vector3>& verts,
                                                   std::vector<int>& indices) {
    LayPositions(text, verts, indices, false);
}

void NewUIText::PrintExactCharacterPositions(std::u16string_view text, std::vector<Vector3>& verts,
                                             std::vector<int>& indices) {
    LayPositions(text, verts, indices, true);
}

// Lays out text with the same wrapping for both kinds of hit test. With boxes, each item adds one
// index and two vertices, its lower left and upper right corners. Without, each vertex is a pen
// position at mid-line with its own index. Empty input is laid out as one space so that there is a
// position to find.
void NewUIText::LayPositions(std::u16string_view input, std::vector<Vector3>& verts,
                             std::vector<int>& indices, bool boxes) {
    const std::u16string_view text = input.empty() ? std::u16string_view(u" ") : input;
    Prepare(text);
    const float fs = static_cast<float>(fontSize) * fontScale;
    const float half = fs * 0.5f;
    const int elements = boxes ? 2 : 1;
    int indexOffset = static_cast<int>(verts.size());
    float x = 0.0f, y = 0.0f, lineHeight = finalLineHeight;
    int prev = 0;
    const int length = static_cast<int>(text.size());
    auto alignLine = [&] {
        if (alignment != Alignment::Left && indexOffset < static_cast<int>(verts.size())) {
            Align(verts, indexOffset, x - finalSpacingX, elements);
            indexOffset = static_cast<int>(verts.size());
        }
    };
    for (int i = 0; i < length; ++i) {
        // Pen positions: one before every character, which tags and blanks keep.
        if (!boxes) {
            verts.push_back({x, -y - half, 0.0f});
            indices.push_back(i);
        }
        const int ch = CharacterAt(text, i);
        if (ch == u'\n') {
            if (alignment != Alignment::Left) {
                Align(verts, indexOffset, x - finalSpacingX, elements);
                indexOffset = static_cast<int>(verts.size());
            }
            y += lineHeight;
            lineHeight = finalLineHeight;
            x = 0.0f;
            prev = 0;
            continue;
        }
        if (ch < 0x20) {
            prev = 0;
            continue;
        }
        if (SkipTag(text, i))
            continue;
        const Symbol* symbol = FindSymbol(text, i, length);
        float w;
        if (symbol != nullptr) {
            w = finalSpacingX + static_cast<float>(symbol->Advance()) * fontScale;
        } else {
            w = GetGlyphWidth(ch, prev);
            if (w == 0.0f)
                continue;
            w += finalSpacingX;
        }
        bool raise = true;
        // An item wider than the whole region ends the layout. In box mode it would otherwise be
        // retried on a new line for ever, since it never fits even at x 0.
        if (RoundPrintPixels(x + w) > regionWidth) {
            if (x == 0.0f)
                return;
            alignLine();
            y += lineHeight;
            lineHeight = finalLineHeight;
            x = 0.0f;
            if (boxes) {  // the same item is laid out again on the new line
                prev = 0;
                --i;
                continue;
            }
            // Points are not retried: the position before the item stays at the old line's end and
            // the one after it goes on the new line. A symbol wrapped this way does not raise the
            // new line's height.
            raise = false;
        }
        if (boxes) {
            indices.push_back(i);
            verts.push_back({x, -y - fs, 0.0f});
            verts.push_back({x + w, -y, 0.0f});
        }
        x += w;
        if (!boxes) {
            verts.push_back({x, -y - half, 0.0f});
            // The position after character i is the caret place of i + 1.
            indices.push_back(i + 1);
        }
        if (symbol != nullptr) {
            if (raise)
                lineHeight = std::max(lineHeight, static_cast<float>(symbol->Height()) * fontScale);
            prev = 0;
            i += symbol->Length() - 1;
        } else {
            prev = ch;
        }
    }
    alignLine();
}

// Expects the two-corner boxes from PrintExactCharacterPositions. Edges count as inside and the
// first match wins, so x 10 between boxes 0 to 10 and 10 to 20 picks the first. A miss returns 0,
// just like a hit on character 0.
int NewUIText::GetExactCharacterIndex(const std::vector<Vector3>& verts,
                                      const std::vector<int>& indices, Vector2 pos) {
    for (size_t k = 0; k < indices.size() && 2 * k + 1 < verts.size(); ++k) {
        const Vector3& a = verts[2 * k];
        const Vector3& b = verts[2 * k + 1];
        if (a.x <= pos.x && pos.x <= b.x && a.y <= pos.y && pos.y <= b.y)
            return indices[k];
    }
    return 0;
}

int NewUIText::GetApproximateCharacterIndex(const std::vector<Vector3>& verts,
                                            const std::vector<int>& indices, Vector2 pos) {
    if (verts.empty() || indices.empty())
        return 0;
    size_t best = 0;
    float bestX = Mathf::Infinity, bestY = Mathf::Infinity;
    // The nearest row is decided first, and x counts only among points of that row. For a y of
    // -12, a point at -10 beats one at -30 however far away it is sideways. On a tie the earlier
    // point stays.
    for (size_t k = 0; k < verts.size() && k < indices.size(); ++k) {
        const float dy = Mathf::Abs(pos.y - verts[k].y);
        if (dy > bestY)
            continue;
        const float dx = Mathf::Abs(pos.x - verts[k].x);
        if (dy < bestY) {
            bestY = dy;
            bestX = dx;
            best = k;
        } else if (dx < bestX) {
            bestX = dx;
            best = k;
        }
    }
    return indices[best];
}

// Walks the text with the wrapping rules of LayPositions and adds one caret quad and one highlight
// quad per selected stretch of a line. Either output may be null.
void NewUIText::PrintCaretAndSelection(std::u16string_view input, int start, int end,
                                       std::vector<Vector3>* caret,
                                       std::vector<Vector3>* highlight) {
    const std::u16string_view text = input.empty() ? std::u16string_view(u" ") : input;
    Prepare(text);
    // Saved before the swap because the caret sits at the moving end of the selection. With start
    // 7 and end 3 the caret goes to 3 while 3 to 7 is highlighted.
    const int caretPos = end;
    if (start > end)
        std::swap(start, end);
    const float fs = static_cast<float>(fontSize) * fontScale;
    int caretOffset = caret != nullptr ? static_cast<int>(caret->size()) : 0;
    int highlightOffset = highlight != nullptr ? static_cast<int>(highlight->size()) : 0;
    float x = 0.0f, y = 0.0f, lineHeight = finalLineHeight;
    int prev = 0;
    bool highlighting = false, caretSet = false;
    Vector3 last0{}, last1{};
    const int length = static_cast<int>(text.size());

    auto closeLine = [&](int i) {
        if (caret != nullptr && caretSet) {
            if (alignment != Alignment::Left)
                Align(*caret, caretOffset, x - finalSpacingX, 4);
            // Dropping the local pointer once the caret's line is aligned keeps later lines from
            // shifting it again.
            caret = nullptr;
        }
        if (highlight != nullptr) {
            if (highlighting) {
                highlighting = false;
                // Completes the quad begun with two left corners: last1 is the upper right and
                // last0 the lower right corner of the previous item, which gives the order Align
                // expects.
                highlight->push_back(last1);
                highlight->push_back(last0);
            } else if (start <= i && i < end) {
                // Shows a selected line break, such as an empty line, that has no open highlight.
                Mark(*highlight, x, y, fs);
            }
            if (alignment != Alignment::Left &&
                highlightOffset < static_cast<int>(highlight->size())) {
                Align(*highlight, highlightOffset, x - finalSpacingX, 4);
                highlightOffset = static_cast<int>(highlight->size());
            }
        }
    };

    // Declared outside the loop because the end of the text is compared with the selection
    // afterwards.
    int i = 0;
    for (; i < length; ++i) {
        if (caret != nullptr && !caretSet && caretPos <= i) {
            caretSet = true;
            CaretQuad(*caret, x, y, fs);
        }
        const int ch = CharacterAt(text, i);
        if (ch == u'\n') {
            closeLine(i);
            y += lineHeight;
            lineHeight = finalLineHeight;
            x = 0.0f;
            prev = 0;
            continue;
        }
        if (ch < 0x20) {
            prev = 0;
            continue;
        }
        if (SkipTag(text, i))
            continue;
        const Symbol* symbol = FindSymbol(text, i, length);
        const float w = symbol != nullptr ? static_cast<float>(symbol->Advance()) * fontScale
                                          : GetGlyphWidth(ch, prev);
        if (w == 0.0f)
            continue;
        float left = x, right = x + w, bottom = -y - fs, top = -y;
        if (RoundPrintPixels(right + finalSpacingX) > regionWidth) {
            if (x == 0.0f)
                return;
            // The old line must be closed while x and y still describe it. The item's corners then
            // move to the new line: with x 90, w 12, y 0 and line height 20, it spans 0 to 12 with
            // its top at -20.
            closeLine(i);
            left -= x;
            right -= x;
            bottom -= lineHeight;
            top -= lineHeight;
            y += lineHeight;
            lineHeight = finalLineHeight;
            x = 0.0f;
        }
        if (symbol != nullptr)
            lineHeight = std::max(lineHeight, static_cast<float>(symbol->Height()) * fontScale);
        x += w + finalSpacingX;
        if (highlight != nullptr) {
            if (i < start || i >= end) {
                if (highlighting) {
                    highlighting = false;
                    highlight->push_back(last1);
                    highlight->push_back(last0);
                }
            } else if (!highlighting) {
                highlighting = true;
                highlight->push_back({left, bottom, 0.0f});
                highlight->push_back({left, top, 0.0f});
            }
        }
        // Updated only after the highlight test, so that a closing highlight ends at the previous
        // item's right edge.
        last0 = {right, bottom, 0.0f};
        last1 = {right, top, 0.0f};
        if (symbol != nullptr) {
            prev = 0;
            i += symbol->Length() - 1;
        } else {
            prev = ch;
        }
    }
    if (caret != nullptr) {
        // The caret index was not reached inside the text, so the caret goes after the last
        // character.
        if (!caretSet)
            CaretQuad(*caret, x, y, fs);
        if (alignment != Alignment::Left)
            Align(*caret, caretOffset, x - finalSpacingX, 4);
    }
    if (highlight != nullptr) {
        if (highlighting) {
            highlight->push_back(last1);
            // When the selection reaches the text's end with no open quad, as after a trailing
            // newline, a mark shows it on the last line. The start < i test keeps a collapsed
            // selection from drawing one.
            highlight->push_back(last0);
        } else if (start < i && end == i) {
            Mark(*highlight, x, y, fs);
        }
        if (alignment != Alignment::Left && highlightOffset < static_cast<int>(highlight->size())) {
            Align(*highlight, highlightOffset, x - finalSpacingX, 4);
        }
    }
}

}  // namespace Orvex::UI
