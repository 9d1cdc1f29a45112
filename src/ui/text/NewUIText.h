// The game's rich-text engine: one shared static state (font, size, region, spacing, colours, flags)
// that a caller writes, followed by Update, and the measuring, wrapping, printing and hit-test
// operations that all read it. Texts are UTF-16 units, as the markup, the symbol sequences and the
// caret indices count them. Pixel values are rounded half to even. Main thread only; a caller must
// not interleave two layouts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/ui/Color.h"
#include "platform/ui/FontStyle.h"

namespace platform::ui {
class BitmapFont;
class DynamicFont;
class FontSymbol;
class UiAtlas;
}  // namespace platform::ui

namespace Orvex::UI {

class NewUIText {
public:
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;
    using Color = platform::ui::Color;
    using Symbol = platform::ui::FontSymbol;

    enum class Alignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
    enum class SymbolStyle { None = 0, Normal = 1, Colored = 2 };

    struct GlyphInfo {
        Vector2 v0;
        Vector2 v1;
        Vector2 u0;
        Vector2 u1;
        Vector2 u2;
        Vector2 u3;
        float advance = 0.0f;
        int channel = 0;
    };

    // --- settings (written by the caller before Update) -------------------------------------------
    static inline platform::ui::BitmapFont* bitmapFont = nullptr;
    static inline platform::ui::DynamicFont* dynamicFont = nullptr;
    static GlyphInfo glyph;
    static inline int fontSize = 16;
    static inline float fontScale = 1.0f;
    static inline float pixelDensity = 1.0f;
    static inline platform::ui::FontStyle fontStyle = platform::ui::FontStyle::Normal;
    static inline Alignment alignment = Alignment::Left;
    static inline Color tint = Color::White();
    static inline int rectWidth = 1000000;
    static inline int rectHeight = 1000000;
    static inline int regionWidth = 1000000;
    static inline int regionHeight = 1000000;
    static inline int maxLines = 0;
    static inline bool gradient = false;
    static inline Color gradientBottom = Color::White();
    static inline Color gradientTop = Color::White();
    static inline bool encoding = false;
    static inline float spacingX = 0.0f;
    static inline float spacingY = 0.0f;
    static inline bool premultiply = false;
    static inline SymbolStyle symbolStyle = SymbolStyle::None;
    // --- derived by Update ----------------------------------------------------------------------
    static inline int finalSize = 0;
    static inline float finalSpacingX = 0.0f;
    static inline float finalLineHeight = 0.0f;
    static inline float baseline = 0.0f;
    static inline bool useSymbols = false;
    static inline bool useAtlasSymbols = false;
    // --- emoji symbols drawn from an atlas ----------------------------------------------------------
    static inline platform::ui::UiAtlas* EmotionAtlas = nullptr;
    static inline std::vector<Symbol>* EmotionSymbols = nullptr;
    // --- working state -------------------------------------------------------------------------------
    static inline const Color mInvisible{0.0f, 0.0f, 0.0f, 0.0f};
    static inline std::vector<Color> mColors{};
    static inline float mAlpha = 1.0f;
    static inline std::vector<float> mSizes{};
    static inline Color s_c0{};
    static inline Color s_c1{};
    static inline bool bold = false;
    static inline Alignment codeAlign = Alignment::Automatic;
    // Set while a text is only measured (wrapped, sized): a dynamic font's glyphs are measured, not
    // put into its texture, which only a print needs.
    static inline bool measureOnly = false;
    static constexpr float mBoldOffset[8] = {-0.5f, 0.0f, 0.5f, 0.0f, 0.0f, -0.5f, 0.0f, 0.5f};

    // Back to the defaults (tests; a new run).
    static void ResetSettings();

    // --- fonts, glyphs and symbols ----------------------------------------------------------------
    static void Update(bool request = true);
    static void Prepare(std::u16string_view text);
    // The character drawn at unit i: a surrogate pair's code point at its first unit, nothing (a
    // word joiner, never drawn nor measured) at its second, else the unit itself.
    static int CharacterAt(std::u16string_view text, int i);
    static float GetGlyphWidth(int ch, int prev);
    // The shared `glyph` record filled, or nullptr when the font lacks the character.
    static GlyphInfo* GetGlyph(int ch, int prev);
    static const Symbol* GetSymbol(std::u16string_view text, int index, int textLength);
    static const Symbol* GetAtlasSymbol(std::u16string_view text, int index, int textLength);

    // --- markup -----------------------------------------------------------------------------------
    // One tag at `index` with throw-away style state.
    static bool ParseSymbol(std::u16string_view text, int& index);
    // One tag at `index`: the style state and colour stack follow it and the index moves past it.
    static bool ParseSymbol(std::u16string_view text, int& index, std::vector<Color>* colors,
                            bool premultiply, int& sub, bool& bold, bool& italic, bool& underline,
                            bool& strike, bool& ignoreColor);
    static std::u16string StripSymbols(std::u16string_view text);
    static bool IsHex(char16_t ch);
    static float ParseAlpha(std::u16string_view text, int index);
    static Color ParseColor(std::u16string_view text, int offset) {
        return ParseColor24(text, offset);
    }
    static Color ParseColor24(std::u16string_view text, int offset);
    static Color ParseColor32(std::u16string_view text, int offset);
    static std::string EncodeColor(const Color& c) { return EncodeColor24(c); }
    static std::string EncodeColor24(const Color& c);
    static std::string EncodeColor32(const Color& c);
    static std::string EncodeAlpha(float a);
    static std::string EncodeColor(std::string_view text, const Color& c);
    // Text from players or servers made safe to show with markup on: every "[" that would open a tag
    // is followed by a zero-width space, so it prints as written.
    static std::string EscapeMarkup(std::string_view text);

    // --- measuring and wrapping -------------------------------------------------------------------
    static Vector2 CalculatePrintedSize(std::u16string_view text, int fontSize = -1);
    // (end x of the last line, number of lines); overwrites regionWidth and finalSize.
    static Vector2 CalculatePrintedSize(std::u16string_view text, int maxW, int fontSize);
    static int CalculateOffsetToFit(std::u16string_view text);
    static std::u16string GetEndOfLineThatFits(std::u16string_view text);
    static bool WrapText(std::u16string_view text, std::u16string& finalText, bool wrapLineColors);
    static bool WrapText(std::u16string_view text, std::u16string& finalText, bool keepCharCount,
                         bool wrapLineColors, bool useEllipsis, bool useSemantics);
    static void EndLine(std::u16string& s);

    // --- printing ---------------------------------------------------------------------------------
    struct PrintedSymbol {
        const Symbol* symbol = nullptr;
        Vector3 position;  // centre
    };
    // `quadChars`, when given, receives the index of the character each quad prints.
    static void Print(std::u16string_view text, std::vector<Vector3>& verts,
                      std::vector<Vector2>* uvs, std::vector<Color>* cols,
                      std::vector<PrintedSymbol>* symbols = nullptr,
                      std::vector<int>* quadChars = nullptr);
    static float Align(std::vector<Vector3>& verts, int indexOffset, float printedWidth,
                       int elements = 4);

    // --- positions, hit tests and caret -----------------------------------------------------------
    static void PrintApproximateCharacterPositions(std::u16string_view text,
                                                   std::vector<Vector3>& verts,
                                                   std::vector<int>& indices);
    static void PrintExactCharacterPositions(std::u16string_view text, std::vector<Vector3>& verts,
                                             std::vector<int>& indices);
    static int GetExactCharacterIndex(const std::vector<Vector3>& verts,
                                      const std::vector<int>& indices, Vector2 pos);
    static int GetApproximateCharacterIndex(const std::vector<Vector3>& verts,
                                            const std::vector<int>& indices, Vector2 pos);
    static void PrintCaretAndSelection(std::u16string_view text, int start, int end,
                                       std::vector<Vector3>* caret,
                                       std::vector<Vector3>* highlight);

    // The line table printing follows: (line start index, line height) in text order, into `lines`
    // (cleared first). Print keeps one for its whole walk.
    static void CalculateLines(std::u16string_view text, std::vector<std::pair<int, float>>& lines);
    // The lines of the table the last Print followed (0 when a first glyph fits nowhere); an empty
    // text prints nothing and leaves it alone.
    static inline int printedLines = 0;

private:
    static const Symbol* MatchSymbol(std::u16string_view text, int offset, int textLength);
    static const Symbol* FindSymbol(std::u16string_view text, int index, int textLength);
    static void ReplaceSpaceWithNewline(std::u16string& s);
    // Whether the wrap would give the text back unchanged: one line, no markup symbols, every
    // glyph inside the region with room to spare.
    static bool FitsOnOneLine(std::u16string_view text);
    // With markup on, a tag at `i` is skipped: `i` moves to its last character.
    static bool SkipTag(std::u16string_view text, int& i);
    // The walk of both position lists: pen positions, or (with `boxes`) character boxes.
    static void LayPositions(std::u16string_view text, std::vector<Vector3>& verts,
                             std::vector<int>& indices, bool boxes);
    static bool IsSpace(int ch);
};

}  // namespace Orvex::UI
