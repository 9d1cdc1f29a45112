#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "UiFixture.h"
#include "platform/base/Utf.h"
#include "platform/ui/BasicTextLayout.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/FreeTypeGlyphSource.h"
#include "platform/ui/UiAtlas.h"

namespace platform::ui::test {
namespace {

// With the fixed font at size 20 every Latin character is 10 pixels wide, every CJK one 20, and a line
// is 20 pixels high.
class LabelTest : public UiFixture {
protected:
    UiLabel* Label(const std::string& text, int width, int height,
                   UiLabel::Overflow overflow = UiLabel::Overflow::ClampContent) {
        UiLabel* label = AddLabel(Root, "Label", text, width, height);
        label->SetOverflowMethod(overflow);
        return label;
    }
};

TEST_F(LabelTest, WrapsAtSpacesAfterWideCharactersAndInsideLongWords) {
    struct Case {
        const char* text;
        int width;
        const char* processed;
    };
    const Case cases[] = {
        {"hello world foo", 100, "hello\nworld foo"},
        {"你好世界你好", 50, "你好\n世界\n你好"},
        {"abcdefghijkl", 100, "abcdefghij\nkl"},
        {"line one\nline two", 1000, "line one\nline two"},
        {"中文", 15, "中\n文"},  // a character wider than the region stands alone on its line
        {"a  b", 30, "a \nb"},   // the space where the line breaks goes
        {"冷却20秒", 50, "冷却\n20秒"},      // a number stays whole
        {"你好世界。", 80, "你好世\n界。"},  // no line starts with closing punctuation
        {"获得《神》", 60, "获得\n《神》"},  // nor ends with opening punctuation
    };
    for (const Case& c : cases) {
        UiLabel* label = Label(c.text, c.width, 1000);
        EXPECT_EQ(label->ProcessedText(), c.processed) << c.text;
        GameObject::DestroyImmediate(label->GetGameObject());
    }
}

TEST_F(LabelTest, OverflowModesShrinkClampOrResize) {
    UiLabel* clamp = Label("one\ntwo\nthree", 100, 40);
    EXPECT_EQ(clamp->ProcessedText(), "one\ntwo");
    EXPECT_EQ(clamp->PrintedSize(), Vector2(30, 40));

    UiLabel* shrink = Label("aaaaaaaaaaaa", 100, 20, UiLabel::Overflow::ShrinkContent);
    EXPECT_EQ(shrink->FinalFontSize(), 17);  // 12 characters of round(8.5) = 8 pixels fit 100
    EXPECT_EQ(shrink->ProcessedText(), "aaaaaaaaaaaa");

    UiLabel* freely = Label("hello", 10, 10, UiLabel::Overflow::ResizeFreely);
    EXPECT_EQ(freely->PrintedSize(), Vector2(50, 20));
    EXPECT_EQ(freely->Width(), 50);
    EXPECT_EQ(freely->Height(), 20);

    UiLabel* height = Label("aaa bbb ccc", 45, 10, UiLabel::Overflow::ResizeHeight);
    height->PrintedSize();
    EXPECT_EQ(height->Width(), 45);
    EXPECT_EQ(height->Height(), 60);

    UiLabel* single = Label("aaa bbb ccc", 45, 1000);
    single->SetMaxLineCount(1);
    EXPECT_EQ(single->ProcessedText(), "aaa");
    single->SetSpacing(2, 6);
    single->SetMaxLineCount(0);
    EXPECT_EQ(single->ProcessedText(), "aaa\nbbb\nccc");
    EXPECT_EQ(single->PrintedSize(), Vector2(34, 72));  // 3 × 10 + 2 × 2 wide; 3 × 26 − 6 high
}

TEST_F(LabelTest, AlignmentPlacesLinesAndCharacterLookupsFindThem) {
    UiLabel* label = Label("abc\nabcdef", 100, 40);  // centre pivot: local x from -50 to 50
    label->SetAlignment(TextAlignment::Center);
    const PrintedText& printed = label->Printed();
    ASSERT_EQ(printed.Glyphs.size(), 9u);
    EXPECT_FLOAT_EQ(printed.Glyphs[0].V0.x, -15.0f);  // (100 - 30) / 2 from the left edge
    EXPECT_FLOAT_EQ(printed.Glyphs[3].V0.x, -30.0f);
    EXPECT_FLOAT_EQ(printed.Glyphs[0].V1.y,
                    20.0f);  // the text block (two lines) fills the label's height
    EXPECT_FLOAT_EQ(printed.Glyphs[3].V1.y, 0.0f);
    label->SetAlignment(TextAlignment::Right);
    EXPECT_FLOAT_EQ(label->Printed().Glyphs[0].V0.x, 20.0f);
    label->SetAlignment(TextAlignment::Left);
    // The second line's fifth character, found by a world point over it.
    const Vector3 point = label->GetTransform()->TransformPoint(Vector3(-50 + 45, -10, 0));
    EXPECT_EQ(label->GetCharacterIndexAtPosition(point, true), 8);
    EXPECT_EQ(label->GetCharacterIndexAtPosition(
                  label->GetTransform()->TransformPoint(Vector3(40, -10, 0)), false),
              10);
    EXPECT_EQ(label->GetCharacterIndexAtPosition(
                  label->GetTransform()->TransformPoint(Vector3(40, -10, 0)), true),
              -1);
}

TEST_F(LabelTest, ColourAndLinkMarkupIsReadOnlyWhenEncodingIsOn) {
    UiLabel* label =
        Label("[ff0000]Red[-] go [url=https://example.test/a]here[/url] [x]", 1000, 40);
    label->SetAlignment(TextAlignment::Left);
    TextSettings encoded;
    encoded.Encoding = true;
    EXPECT_EQ(UiLabel::GetTextLayout().StripMarkup(label->Text(), encoded), "Red go here [x]");
    const PrintedText& printed = label->Printed();
    ASSERT_EQ(printed.Glyphs.size(), 12u);  // "Red", "go", "here", "[x]"
    EXPECT_EQ(printed.Glyphs[0].Bottom, Color(1, 0, 0, 1));
    EXPECT_EQ(printed.Glyphs[3].Bottom, Color::White());
    const PrintedGlyph& h = printed.Glyphs[5];
    const Vector3 onLink = label->GetTransform()->TransformPoint(
        Vector3((h.V0.x + h.V1.x) * 0.5f, (h.V0.y + h.V1.y) * 0.5f, 0));
    EXPECT_EQ(label->GetUrlAtPosition(onLink), "https://example.test/a");
    EXPECT_EQ(label->GetUrlAtPosition(label->GetTransform()->TransformPoint(Vector3(-495, 0, 0))),
              "");
    label->SetSupportEncoding(false);
    const auto ink = static_cast<size_t>(
        std::count_if(label->Text().begin(), label->Text().end(), [](char c) { return c != ' '; }));
    EXPECT_EQ(label->Printed().Glyphs.size(), ink);  // every bracket is text now
    // Text effects draw copies under the glyphs.
    label->SetEffectStyle(UiLabel::Effect::Outline8);
    label->UpdateGeometry();
    EXPECT_EQ(label->Geometry().QuadCount(), static_cast<int>(ink) * 9);
}

TEST_F(LabelTest, BitmapFontsLoadGlyphsKerningAndSymbols) {
    auto font = BitmapFont::Load(Asset("TestFont.fnt"), "TestFont");
    EXPECT_EQ(font->DefaultSize(), 16);
    EXPECT_EQ(font->GlyphCount(), 14);
    ASSERT_NE(font->Texture(), nullptr);
    EXPECT_NE(font->Texture()->Pixels, nullptr);
    const BitmapGlyph* v = font->GetGlyph('V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetKerning('A'), -2);
    EXPECT_EQ(font->GetGlyph('Z'), nullptr);

    UiLabel* label = Add<UiLabel>(Root, "Bitmap", 400, 40);
    label->SetBitmapFont(font);
    label->SetFontSize(32);  // twice the font's own size
    label->SetText("AV");
    EXPECT_EQ(label->PrintedSize().x, (8 + 8 - 2) * 2.0f);
    EXPECT_EQ(label->MaterialName(), "TestFont");

    // Symbols match only when the symbol atlas holds their sprite.
    const std::u16string text = u"ab:)";
    EXPECT_EQ(font->MatchSymbol(text, 2, 4), nullptr);
    font->SetAtlas(UiAtlas::Load(Asset("TestAtlas.json"), "TestAtlas"));
    const FontSymbol* smile = font->MatchSymbol(text, 2, 4);
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ(smile->Width(), 16);
    EXPECT_EQ(font->MatchSymbol(text, 3, 4), nullptr);

    auto other = std::make_shared<BitmapFont>("Other");
    font->SetReplacement(other);
    EXPECT_THROW(other->SetReplacement(font), std::invalid_argument);
    EXPECT_THROW(BitmapFont::Load(Asset("missing.fnt"), "X"), std::runtime_error);
    auto bad = std::make_shared<BitmapFont>("Bad");
    EXPECT_THROW(bad->Parse("info size=16\nchar id=65 x=1 y=oops\n"), std::runtime_error);
    EXPECT_EQ(bad->GlyphCount(), 0);  // a failed parse leaves the font as it was
}

// The toolkit's layout, counting the wraps and prints a label asks for.
class CountingLayout : public BasicTextLayout {
public:
    bool WrapText(std::string_view text, const TextSettings& settings,
                  std::string& processed) override {
        ++Wraps;
        return BasicTextLayout::WrapText(text, settings, processed);
    }
    PrintedText Print(std::string_view processed, const TextSettings& settings) override {
        ++Prints;
        return BasicTextLayout::Print(processed, settings);
    }
    int Wraps = 0;
    int Prints = 0;
};

TEST_F(LabelTest, OnlyChangesThatMoveGlyphsLayTheTextOutAgain) {
    auto layout = std::make_shared<CountingLayout>();
    UiLabel::SetTextLayout(layout);
    struct Restore {
        ~Restore() { UiLabel::SetTextLayout(nullptr); }
    } restore;
    UiLabel* label = Label("3.2", 100, 20);
    const std::vector<PrintedGlyph> first = label->Printed().Glyphs;
    ASSERT_EQ(first.size(), 3u);
    // A number that ticks back to a text laid out before takes that layout.
    label->SetText("3.1");
    EXPECT_EQ(label->ProcessedText(), "3.1");
    label->SetText("3.2");
    const std::vector<PrintedGlyph>& again = label->Printed().Glyphs;
    EXPECT_EQ(layout->Wraps, 2);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(again[k].V0, first[k].V0);
        EXPECT_EQ(again[k].Uv1, first[k].Uv1);
    }

    // Colour, alpha and a pivot that keeps the alignment recolour or move the lines kept.
    label->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(label->Printed().Glyphs[0].Bottom, Color(1, 0, 0, 1));
    label->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(label->Printed().Glyphs[0].Top.a, 0.5f);
    const float top = label->Printed().Glyphs[0].V1.y;
    label->SetRawPivot(Pivot::Top);
    EXPECT_EQ(label->Printed().Glyphs[0].V1.y,
              top - 10);  // top-aligned now: down by half the height
    EXPECT_EQ(layout->Wraps, 2);

    // A narrower region wraps again; so does a font texture that was packed anew.
    label->SetText("3.2 3.1");
    label->SetDimensions(40, 40);
    EXPECT_EQ(label->ProcessedText(), "3.2\n3.1");
    const int wraps = layout->Wraps;
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c)
        many.push_back(c);
    const std::uint64_t packed = Font->Layout();
    Font->RequestCharactersInTexture(many, 20);
    if (Font->Layout() != packed) {
        EXPECT_EQ(label->ProcessedText(), "3.2\n3.1");
        EXPECT_EQ(layout->Wraps, wraps + 1);
    }
}

// Hit numbers, each new, flood the shared layouts: a cool-down's tenths that come back between
// them are still found, and only a text unused for two fills of new ones is laid out again.
TEST_F(LabelTest, ShortTextsThatComeBackOutliveAFloodOfNewOnes) {
    auto layout = std::make_shared<CountingLayout>();
    UiLabel::SetTextLayout(layout);
    struct Restore {
        ~Restore() { UiLabel::SetTextLayout(nullptr); }
    } restore;
    UiLabel* tick = Label("3.2", 100, 20);
    UiLabel* hits = Label("", 100, 20);
    auto layOuts = [&](UiLabel* label, const std::string& text) {
        const int before = layout->Wraps;
        label->SetText(text);
        label->Printed();
        return layout->Wraps - before;
    };
    auto flood = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            ASSERT_EQ(layOuts(hits, std::to_string(i)), 1);
    };
    tick->Printed();
    EXPECT_EQ(layOuts(tick, "3.1"), 1);
    flood(0, 1500);
    EXPECT_EQ(layOuts(tick, "3.2"), 0);
    EXPECT_EQ(layOuts(tick, "3.1"), 0);
    flood(1500, 3000);
    EXPECT_EQ(layOuts(tick, "3.2"), 1);
}

// Layouts measure with boxes the source gives without drawing: they must be the boxes it draws, in
// every style (the synthesised ones are drawn to be measured) and from the fallback faces; a glyph
// drawn after its measure is the glyph a plain draw gives.
TEST_F(LabelTest, FreeTypeMeasuresTheBoxesItDrawsAndMeasuringLeavesTheTextureAlone) {
    const std::string path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    FreeTypeGlyphSource source(path);
    const std::u32string characters =
        U"Ag()_-.:/K 0123456789中击杀进度\u25A1\u2665\U0001F600\uFE0F";
    for (const FontStyle style :
         {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
        for (const int size : {7, 12, 17, 24, 33}) {
            for (const char32_t c : characters) {
                SCOPED_TRACE(testing::Message()
                             << "U+" << std::hex << static_cast<int>(c) << std::dec << " size "
                             << size << " style " << static_cast<int>(style));
                RenderedGlyph drawn, measured;
                bool wasDrawn = true;
                const bool rendered = source.Render(c, size, style, drawn);
                ASSERT_EQ(source.Measure(c, size, style, measured, wasDrawn), rendered);
                EXPECT_EQ(measured.MinX, drawn.MinX);
                EXPECT_EQ(measured.MaxX, drawn.MaxX);
                EXPECT_EQ(measured.MinY, drawn.MinY);
                EXPECT_EQ(measured.MaxY, drawn.MaxY);
                EXPECT_EQ(measured.Advance, drawn.Advance);
                EXPECT_EQ(measured.BitmapWidth, drawn.BitmapWidth);
                EXPECT_EQ(measured.BitmapHeight, drawn.BitmapHeight);
                if (wasDrawn) {
                    EXPECT_EQ(measured.Coverage, drawn.Coverage);
                }
                // Drawn after the measure (from the outline it kept): what a plain draw gives.
                RenderedGlyph later;
                ASSERT_EQ(source.Render(c, size, style, later), rendered);
                EXPECT_EQ(later.MinX, drawn.MinX);
                EXPECT_EQ(later.MaxX, drawn.MaxX);
                EXPECT_EQ(later.MinY, drawn.MinY);
                EXPECT_EQ(later.MaxY, drawn.MaxY);
                EXPECT_EQ(later.Advance, drawn.Advance);
                EXPECT_EQ(later.BitmapWidth, drawn.BitmapWidth);
                EXPECT_EQ(later.BitmapHeight, drawn.BitmapHeight);
                EXPECT_EQ(later.Coverage, drawn.Coverage);
            }
        }
    }

    // Measured characters are known by their metrics only; requested later they are drawn once and
    // placed as a font that never measured them places them.
    auto measuring = DynamicFont::LoadFile(path, "Measuring");
    auto plain = DynamicFont::LoadFile(path, "Plain");
    const std::uint64_t layout = measuring->Layout();
    const std::vector<std::uint8_t> blank = measuring->Texture()->Pixels->Pixels;
    measuring->MeasureCharacters(U"击杀进度 12/30", 20);
    EXPECT_EQ(measuring->Layout(), layout);
    EXPECT_EQ(measuring->Texture()->Pixels->Pixels, blank);
    CharacterInfo info, metrics;
    EXPECT_FALSE(measuring->GetCharacterInfo(U'击', info, 20));
    ASSERT_TRUE(measuring->GetCharacterMetrics(U'击', metrics, 20));
    EXPECT_FALSE(measuring->GetCharacterMetrics(U'击', metrics, 21));
    EXPECT_FALSE(measuring->GetCharacterMetrics(U'\uFE0F', metrics, 20));  // draws nothing
    measuring->RequestCharactersInTexture(std::string_view("击杀12"), 20);
    plain->RequestCharactersInTexture(std::string_view("击杀12"), 20);
    EXPECT_EQ(measuring->Texture()->Pixels->Pixels, plain->Texture()->Pixels->Pixels);
    for (const char32_t c : std::u32string_view(U"击杀12")) {
        CharacterInfo a, b;
        ASSERT_TRUE(measuring->GetCharacterInfo(c, a, 20));
        ASSERT_TRUE(plain->GetCharacterInfo(c, b, 20));
        EXPECT_EQ(a.MinX, b.MinX);
        EXPECT_EQ(a.MaxY, b.MaxY);
        EXPECT_EQ(a.Advance, b.Advance);
        EXPECT_EQ(a.UvTopLeft, b.UvTopLeft);
        EXPECT_EQ(a.UvBottomRight, b.UvBottomRight);
    }
    ASSERT_TRUE(measuring->GetCharacterMetrics(U'击', info, 20));
    EXPECT_EQ(info.MaxX, metrics.MaxX);
}

TEST_F(LabelTest, DynamicFontsFromFreeTypeMeasureCjkAndRebuildTheirTexture) {
    const std::string path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    auto font = DynamicFont::LoadFile(path, "MicroHei");
    font->RequestCharactersInTexture("中A", 32);
    CharacterInfo zhong, a;
    ASSERT_TRUE(font->GetCharacterInfo(U'中', zhong, 32));
    ASSERT_TRUE(font->GetCharacterInfo(U'A', a, 32));
    EXPECT_GT(zhong.Advance, a.Advance);
    EXPECT_GT(zhong.MaxX - zhong.MinX, 20);
    EXPECT_GT(zhong.MaxY, 0);
    EXPECT_FALSE(font->GetCharacterInfo(U'中', zhong, 20));  // not requested at that size
    EXPECT_THROW(DynamicFont::LoadFile("/nonexistent.ttf", "None"), std::runtime_error);
    // Without fallbacks a character the face lacks is drawn as the white square; a variation
    // selector draws nothing.
    auto bare = std::make_shared<DynamicFont>(
        "MicroHei", std::make_shared<FreeTypeGlyphSource>(path, 0, std::vector<std::string>{}));
    bare->RequestCharactersInTexture(U"\U0001F600\u25A1\uFE0F", 32);
    CharacterInfo emoji, square, selector;
    ASSERT_TRUE(bare->GetCharacterInfo(U'\U0001F600', emoji, 32));
    ASSERT_TRUE(bare->GetCharacterInfo(U'\u25A1', square, 32));
    EXPECT_GT(emoji.Advance, 0);
    EXPECT_EQ(emoji.Advance, square.Advance);
    EXPECT_EQ(emoji.MaxX - emoji.MinX, square.MaxX - square.MinX);
    EXPECT_TRUE(bare->Source().Lacks(U'\U0001F600'));
    EXPECT_FALSE(bare->GetCharacterInfo(U'\uFE0F', selector, 32));
    // With the colour emoji font as its fallback the emoji is drawn from it, at the text's size.
    const std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (std::filesystem::exists(emojiFont)) {
        auto withEmoji = std::make_shared<DynamicFont>(
            "MicroHei",
            std::make_shared<FreeTypeGlyphSource>(path, 0, std::vector<std::string>{emojiFont}));
        withEmoji->RequestCharactersInTexture(U"\U0001F600", 32);
        CharacterInfo drawn;
        ASSERT_TRUE(withEmoji->GetCharacterInfo(U'\U0001F600', drawn, 32));
        EXPECT_FALSE(withEmoji->Source().Lacks(U'\U0001F600'));
        EXPECT_GT(drawn.MaxX - drawn.MinX, square.MaxX - square.MinX);
        EXPECT_GE(drawn.MaxY - drawn.MinY, 24);
        EXPECT_LE(drawn.MaxY - drawn.MinY, 40);
    }

    UiLabel* label = Add<UiLabel>(Root, "Cjk", 600, 100);
    label->SetTrueTypeFont(font);
    label->SetFontSize(32);
    label->SetText("中文标签");
    Step();
    const int before = font->Texture()->Width;
    int rebuilt = 0;
    font->TextureRebuilt.Subscribe([&](DynamicFont&) { ++rebuilt; });
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c)
        many.push_back(c);
    font->RequestCharactersInTexture(many, 40);
    EXPECT_GE(rebuilt, 1);
    EXPECT_GT(font->Texture()->Width * font->Texture()->Height, before * before);
    EXPECT_TRUE(label->IsChanged());  // its glyphs moved in the texture
    ASSERT_TRUE(font->GetCharacterInfo(U'中', zhong, 32));
    EXPECT_GT(zhong.UvTopRight.x, zhong.UvTopLeft.x);
}

}  // namespace
}  // namespace platform::ui::test
