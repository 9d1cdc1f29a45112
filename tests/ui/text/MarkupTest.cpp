/*
 * Checks the text engine's markup rules: which bracketed tags are accepted, how they change the
 * style state, and how text is stripped, encoded, escaped, wrapped and printed. Single tags go
 * through ParseSymbol with the style state held by the fixture, while whole strings go through the
 * engine's static methods. The engine's settings are static too, so they carry over from one step
 * of a test to the next, and each test calls T::Update after changing fonts or modes and before it
 * measures or prints.
 */
#include <memory>

#include "platform/base/Utf.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/GlyphSource.h"
#include "TextEngineFixture.h"

namespace Orvex::UI::test {
namespace {

using platform::ui::Color;

class MarkupTest : public TextEngineFixture {
protected:
    // The index is both input and output: an accepted tag moves it past the closing bracket, a
    // refused one leaves it in place. The style members are passed along as well, so calls within
    // one test build on each other.
    bool Parse(std::u16string_view text, int& index) {
        return T::ParseSymbol(text, index, &colors, false, sub, bold, italic, underline, strike,
                              ignoreColor);
    }
    // The stack of colours, with white at the bottom. A colour tag pushes onto it and [-] pops,
    // but never the last entry.
    std::vector<Color> colors{Color::White()};
    int sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
};

TEST_F(MarkupTest, TagsMoveTheIndexAndTheStyleStateOrStayText) {
    int i = 0;
    EXPECT_TRUE(Parse(u"[-]", i));  // the base colour is never popped
    EXPECT_EQ(i, 3);
    EXPECT_EQ(colors.size(), 1u);

    i = 0;
    EXPECT_TRUE(Parse(u"[FF]", i));
    EXPECT_EQ(T::mAlpha, 1.0f);
    i = 0;
    // Two hex digits set only the alpha: 0x80 is 128, hence 128/255.
    EXPECT_TRUE(Parse(u"[80]", i));
    EXPECT_FLOAT_EQ(T::mAlpha, 128.0f / 255.0f);
    i = 0;
    EXPECT_FALSE(Parse(u"[G0]", i));
    EXPECT_EQ(i, 0);

    i = 0;
    // A base alpha other than 1 lets an inherited alpha be told from a default one. The six digits
    // give 0x88 = 136 for green, and 136/255 is about 0.533.
    colors.back().a = 0.5f;
    EXPECT_TRUE(Parse(u"[ff8800]x", i));
    EXPECT_EQ(i, 8);
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_NEAR(colors[1].r, 1.0f, 1e-6f);
    EXPECT_NEAR(colors[1].g, 0.533f, 1e-3f);
    EXPECT_EQ(colors[1].b, 0.0f);
    EXPECT_EQ(colors[1].a, 0.5f);  // the alpha of the colour below
    i = 0;
    EXPECT_FALSE(Parse(u"[ff88zz]", i));
    i = 0;
    // Eight digits bring their own alpha. The tolerance is tight enough to tell 128/255 (about
    // 0.502) from the 0.5 that would be inherited.
    EXPECT_TRUE(Parse(u"[FF000080]", i));
    EXPECT_NEAR(colors.back().a, 128.0f / 255.0f, 1e-6f);

    i = 0;
    EXPECT_TRUE(Parse(u"[url=abc", i));
    EXPECT_EQ(i, 8);  // an unclosed link eats the rest

    i = 0;
    EXPECT_TRUE(Parse(u"[r]", i));
    EXPECT_EQ(T::codeAlign, T::Alignment::Right);
    i = 0;
    // The closing tag need not match the opening one: [/m] ends the alignment that [r] set.
    EXPECT_TRUE(Parse(u"[/m]", i));
    EXPECT_EQ(T::codeAlign, T::Alignment::Automatic);
    i = 0;
    EXPECT_TRUE(Parse(u"[sub]", i));
    EXPECT_EQ(sub, 1);
    i = 0;
    // Both kinds of tag share one number, so [/sup] also clears what [sub] set.
    EXPECT_TRUE(Parse(u"[/sup]", i));
    EXPECT_EQ(sub, 0);
    for (std::u16string_view tag : {u"[b]", u"[i]", u"[u]", u"[s]", u"[c]"}) {
        i = 0;
        EXPECT_TRUE(Parse(tag, i));
    }
    EXPECT_TRUE(bold && italic && underline && strike && ignoreColor);
    i = 0;
    EXPECT_FALSE(Parse(u"[", i));
    EXPECT_FALSE(Parse(u"[x]", i));

    EXPECT_EQ(T::StripSymbols(u"[b][ff0000]A[-][/b]"), u"A");
    // An unknown tag and a colour of four digits stay as text, while both halves of the link go
    // and its caption stays.
    EXPECT_EQ(T::StripSymbols(u"[x]A[ff00]B[url=q]C[/url]"), u"[x]A[ff00]BC");
    // Stripping parses tags and so touches the shared alignment. Starting from Center shows that
    // it is put back to Automatic afterwards.
    T::codeAlign = T::Alignment::Center;
    T::StripSymbols(u"[m]A");
    EXPECT_EQ(T::codeAlign, T::Alignment::Automatic);
}

TEST_F(MarkupTest, ColourCodesEncodeUpperCaseWithHalvesToEven) {
    // 0.5 * 255 is 127.5, which rounds to the even 128, or 80 in hex. Below, 0.25 * 255 is 63.75
    // and gives 64, or 40.
    EXPECT_EQ(T::EncodeColor24({1.0f, 0.5f, 0.0f, 1.0f}), "FF8000");
    EXPECT_EQ(T::EncodeColor32({1.0f, 0.5f, 0.0f, 0.25f}), "FF800040");
    EXPECT_EQ(T::EncodeAlpha(0.5f), "80");
    EXPECT_EQ(T::EncodeAlpha(2.0f), "FF");
    EXPECT_EQ(T::EncodeColor("A", Color::Red()), "[c][FF0000]A[-][/c]");
    // Each z counts as 15, so "zz" reads as 15 * 16 + 15 = 255.
    const Color c = T::ParseColor32(u"zz00ff80", 0);  // a non-digit counts as 15
    EXPECT_FLOAT_EQ(c.r, 255.0f * 0.003921569f);
}

TEST_F(MarkupTest, EscapedMarkupPrintsItsBracketsAndWrapsLikeThePlainText) {
    const std::u16string plain = u"[b]x[-] [y] [ff0000]red";
    // EscapeMarkup works on UTF-8 and the wrapping on UTF-16, hence the conversion both ways.
    const std::u16string escaped =
        platform::Utf::ToUtf16(T::EscapeMarkup(platform::Utf::FromUtf16(plain)));
    EXPECT_NE(escaped, plain);
    // At 8 pixels a letter this leaves six letters a line, so the text has to break several times.
    T::regionWidth = 48;
    T::encoding = true;
    T::Update();
    EXPECT_EQ(T::StripSymbols(escaped), escaped);
    std::u16string wrapped = Wrap(escaped);
    // Size and vertices are taken while markup is still on and the word joiners are still in the
    // text.
    const T::Vector2 size = T::CalculatePrintedSize(wrapped);
    std::vector<T::Vector3> verts;
    T::Print(wrapped, verts, nullptr, nullptr);
    // With the joiners (U+2060) removed the text must equal the wrapped plain one, so they are all
    // that escaping added and they moved no line break.
    std::erase(wrapped, u'\u2060');

    T::encoding = false;
    T::Update();
    EXPECT_EQ(wrapped, Wrap(plain));
    EXPECT_EQ(size, T::CalculatePrintedSize(Wrap(plain)));
    std::vector<T::Vector3> plainVerts;
    T::Print(Wrap(plain), plainVerts, nullptr, nullptr);
    EXPECT_EQ(verts, plainVerts);
    EXPECT_EQ(T::EscapeMarkup("a\xFF[x]"),
              "a\xEF\xBF\xBD[x]");  // invalid UTF-8 replaced, no tag left alone
}

TEST_F(MarkupTest, EmojiSymbolsMatchInListOrderOnlyWithMarkupOnAndASprite) {
    T::encoding = false;
    T::EmotionAtlas = Atlas;
    T::EmotionSymbols = &Symbols;
    T::symbolStyle = T::SymbolStyle::Normal;
    T::Update();
    // Atlas, list and style are all set, so markup being off is what keeps the symbols out.
    EXPECT_FALSE(T::useAtlasSymbols);
    UseEmoji();
    EXPECT_TRUE(T::useAtlasSymbols);
    // Both ":a" and ":ab" match here. The first in the list wins, not the longest.
    const auto* symbol = T::GetAtlasSymbol(u":ab", 0, 3);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Sequence(), u":a");
    EXPECT_EQ(T::GetAtlasSymbol(u":x", 0, 2), nullptr);  // its sprite is missing
    EXPECT_EQ(T::GetAtlasSymbol(u":", 0, 1), nullptr);

    std::vector<T::Vector3> verts;
    std::vector<T::PrintedSymbol> printed;
    T::Print(u":ab", verts, nullptr, nullptr, &printed);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].symbol->SpriteName(), "a");
    EXPECT_EQ(verts.size(), 4u);  // b is a letter
}

TEST_F(MarkupTest, BitmapThinSpaceIsHalfASpaceAndAFontWithoutGlyphsHasNoBaseline) {
    platform::ui::BitmapFont font("Bitmap");
    // An odd advance shows the rounding: half of 9 is 4.5, and the thin space gets 4.
    font.GetOrAddGlyph(' ').Advance = 9;
    auto& a = font.GetOrAddGlyph('a');
    a.Width = a.Height = a.Advance = 10;
    T::dynamicFont = nullptr;
    T::bitmapFont = &font;
    T::Update();
    EXPECT_EQ(T::GetGlyphWidth(0x20, 0), 9.0f);
    EXPECT_EQ(T::GetGlyphWidth(0x2009, 0), 4.0f);
    std::vector<T::Vector3> verts;
    T::Print(u"\u2009a", verts, nullptr, nullptr);
    // The thin space adds no quad of its own and only shifts the letter to x = 4.
    ASSERT_EQ(verts.size(), 4u);
    EXPECT_EQ(verts[0].x, 4.0f);

    // A source that refuses every glyph, which leaves nothing to measure a baseline from.
    struct Empty : platform::ui::GlyphSource {
        bool Render(char32_t, int, platform::ui::FontStyle, platform::ui::RenderedGlyph&) override {
            return false;
        }
        int Ascent(int) override { return 0; }
        std::string Description() const override { return "empty"; }
    };
    platform::ui::DynamicFont empty("Empty", std::make_shared<Empty>());
    T::bitmapFont = nullptr;
    T::dynamicFont = &empty;
    // A stale value, so that the 0 below must come from Update.
    T::baseline = 5.0f;
    T::Update();
    EXPECT_EQ(T::baseline, 0.0f);
    // The engine holds a plain pointer in a static, so the local font is replaced before it goes
    // out of scope.
    T::dynamicFont = Font.get();
    T::Update();
    EXPECT_EQ(T::baseline, 13.0f);  // ascent 13, descent 3 at size 16
}

}  // namespace
}  // namespace Orvex::UI::test
