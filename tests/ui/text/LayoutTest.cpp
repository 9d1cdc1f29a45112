#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TextEngineFixture.h"
#include "platform/base/Utf.h"
#include "platform/ui/CharacterInfo.h"
#include "platform/ui/TextSettings.h"
#include "ui/text/NewUITextLayout.h"

namespace Orvex::UI::test {
namespace {

class LayoutTest : public TextEngineFixture {};

TEST_F(LayoutTest, WrappingBreaksAtWordsOrAnywhereInEasternTextWithinTheLineLimit) {
    bool fits = false;
    EXPECT_EQ(Wrap(u"", &fits), u" ");
    EXPECT_TRUE(fits);

    T::regionWidth = 40;  // five letters
    EXPECT_EQ(Wrap(u"aaa bbb", &fits), u"aaa\nbbb");
    EXPECT_TRUE(fits);
    std::u16string kept;
    T::WrapText(u"aaa bbb", kept, true, false, false, true);
    EXPECT_EQ(kept, u"aaa\nbbb");  // the space became the break
    T::WrapText(u"abcdefg", kept, true, false, false, true);
    EXPECT_EQ(kept, u"abcdefg");  // a word broken inside gets no break character
    EXPECT_EQ(Wrap(u"abcdefg", &fits, false, false),
              u"abcdef\ng");  // the crossing letter ends its line
    EXPECT_EQ(Wrap(u"中文字符", &fits), u"中文\n字符");
    EXPECT_TRUE(fits);

    T::regionWidth = 1000;
    T::regionHeight = 31;  // 1.94 lines of 16
    EXPECT_EQ(Wrap(u"a\nb", &fits), u"a");
    EXPECT_FALSE(fits);
    T::regionHeight = 80;
    T::maxLines = 2;
    EXPECT_EQ(Wrap(u"a\nb\nc", &fits), u"a\nb");
    T::regionWidth = 0;
    EXPECT_EQ(Wrap(u"a", &fits), u"");
    EXPECT_FALSE(fits);
}

// Eastern text breaks beside a wide character, but a number keeps its digits, sign, point and % on
// one line, and no line starts with closing punctuation or ends with opening punctuation; kept-count
// text (a label's) is given its line end too, as the printer would cut the number where it crosses.
TEST_F(LayoutTest, EasternTextKeepsNumbersAndPunctuationWithTheirNeighbours) {
    struct Case {
        const char16_t* text;
        int width;
        const char16_t* wrapped;
        const char16_t* kept;  // where the printer cuts by itself, no line end is written
    };
    const Case cases[] = {
        {u"冷却20秒", 40, u"冷却\n20秒", u"冷却\n20秒"},  // not 冷却2 / 0秒
        {u"攻击+12.5%提升", 56, u"攻击\n+12.5%\n提升", u"攻击\n+12.5%提升"},
        {u"你好世界。", 64, u"你好世\n界。", u"你好世\n界。"},  // no line starts with 。
        {u"获得《神》", 48, u"获得\n《神》", u"获得\n《神》"},  // no line ends with 《
        // A number wider than the line still breaks.
        {u"冷却1234567秒", 40, u"冷却\n12345\n67秒", u"冷却\n1234567秒"},
        {u"中文字符", 32, u"中文\n字符", u"中文字符"},
        {u"aaa bbb", 40, u"aaa\nbbb", u"aaa\nbbb"},
    };
    for (const Case& c : cases) {
        T::regionWidth = c.width;
        EXPECT_EQ(Wrap(c.text), c.wrapped) << platform::Utf::FromUtf16(c.text);
        std::u16string kept;
        T::WrapText(c.text, kept, true, false, false, true);
        EXPECT_EQ(kept, c.kept) << platform::Utf::FromUtf16(c.text);
    }
    // On the last line the text is cut where it crosses, as before.
    T::regionWidth = 40;
    T::maxLines = 1;
    bool fits = true;
    EXPECT_EQ(Wrap(u"冷却20秒", &fits), u"冷却2");
    EXPECT_FALSE(fits);
}

TEST_F(LayoutTest, TheEllipsisEndsTheLastLineWithoutTrailingSpaces) {
    T::regionWidth = 48;
    T::maxLines = 1;
    bool fits = true;
    EXPECT_EQ(Wrap(u"abc   defghi", &fits, true), u"abc...");
    EXPECT_FALSE(fits);
    // Character mode: the crossing letter is already out when the dots replace the three before it.
    EXPECT_EQ(Wrap(u"abcdefghij", &fits, true, false), u"abcd...");
    EXPECT_FALSE(fits);
    EXPECT_EQ(Wrap(u"abc", &fits, true), u"abc");
    EXPECT_TRUE(fits);
}

// A text that fits on one line comes back as written, but one that fills the line to the pixel
// loses a space it ends with on the last line, and a line feed or a crossing glyph still breaks.
TEST_F(LayoutTest, AOneLineTextIsKeptAsWrittenOnlyWhileItLeavesRoomOnItsLine) {
    struct Case {
        const char16_t* text;
        int width;
        int maxLines;
        float spacing;
        bool markup;
        const char16_t* wrapped;
        bool fits;
    };
    const Case cases[] = {
        {u"ab ", 25, 1, 0, false, u"ab ", true},
        {u"ab ", 24, 1, 0, false, u"ab", true},  // the end space is dropped at the edge
        {u"ab ", 24, 0, 0, false, u"ab ", true},
        {u"abc", 24, 1, 0, false, u"abc", true},
        {u"abcd", 24, 1, 0, false, u"abc", false},
        {u"ab cd", 1000, 0, 0, false, u"ab cd", true},
        {u"a\nb", 1000, 0, 0, false, u"a\nb", true},
        {u"[ff0000]ab[-] c", 33, 1, 0, true, u"[ff0000]ab[-] c", true},  // tags take no room
        {u"[ff0000]ab[-] c", 32, 1, 0, true, u"[ff0000]ab[-] c", true},
        {u"abcde", 16, 1, -4, false, u"abcd", false},  // 4 a letter
        {u"abc", 16, 1, -4, false, u"abc", true},
    };
    for (const Case& c : cases) {
        T::regionWidth = c.width;
        T::maxLines = c.maxLines;
        T::spacingX = c.spacing;
        T::encoding = c.markup;
        T::Update();
        bool fits = !c.fits;
        std::u16string kept;
        fits = T::WrapText(c.text, kept, true, false, false, true);
        EXPECT_EQ(kept, c.wrapped) << platform::Utf::FromUtf16(c.text) << " in " << c.width;
        EXPECT_EQ(fits, c.fits) << platform::Utf::FromUtf16(c.text) << " in " << c.width;
    }
}

TEST_F(LayoutTest, PrintedSizesAndTheOffsetThatFits) {
    T::spacingX = 2;
    T::Update();
    // First line 10 + 10 with its trailing spacing; the shorter last line does not count.
    EXPECT_EQ(T::CalculatePrintedSize(u"ab\nc"), (T::Vector2{20.0f, 32.0f}));
    EXPECT_EQ(T::CalculatePrintedSize(u"a\nbc"), (T::Vector2{18.0f, 32.0f}));
    EXPECT_EQ(T::CalculatePrintedSize(u""), (T::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(T::CalculatePrintedSize(u"abc", 25, 16), (T::Vector2{10.0f, 2.0f}));
    EXPECT_EQ(T::regionWidth, 25);
    T::spacingX = 0;
    T::regionWidth = 16;
    T::Update();
    EXPECT_EQ(T::CalculateOffsetToFit(u"abcd"), 2);
    EXPECT_EQ(T::GetEndOfLineThatFits(u"abcd"), u"cd");
    T::regionWidth = 1000;
    EXPECT_EQ(T::CalculateOffsetToFit(u"abcd"), 0);

    T::fontSize = 24;
    UseEmoji();
    EXPECT_EQ(T::CalculatePrintedSize(u"a:)b").y, 40.0f);
}

// A character past the 16-bit plane (an emoji in a name) is one glyph, measured once: its second
// unit draws and measures nothing.
TEST_F(LayoutTest, ASurrogatePairIsOneCharacter) {
    const std::u16string text = u"a\U0001F600b";
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(T::CharacterAt(text, 1), 0x1F600);
    EXPECT_EQ(T::CharacterAt(text, 2), 0x2060);
    EXPECT_EQ(T::CharacterAt(u"\xD83D"
                             u"b",
                             0),
              0xD83D);                                  // a lone half stays what it is
    EXPECT_EQ(T::CalculatePrintedSize(text).x, 32.0f);  // 8 + 16 + 8
    std::vector<T::Vector3> verts;
    T::Print(text, verts, nullptr, nullptr);
    EXPECT_EQ(verts.size(), 12u);  // three quads
}

TEST_F(LayoutTest, TheLineTableSkipsTagsAndEndsAtAGlyphWiderThanTheRegion) {
    T::encoding = true;
    T::regionWidth = 24;
    T::Update();
    T::Prepare(u"abcd");
    using Lines = std::vector<std::pair<int, float>>;
    Lines lines{{99, 1.0f}};  // what a table held before is not kept
    T::CalculateLines(u"[ff0000]ab[-]cd", lines);
    EXPECT_EQ(lines, (Lines{{0, 16.0f}, {14, 16.0f}}));
    T::CalculateLines(u"abcd", lines);
    EXPECT_EQ(lines, (Lines{{0, 16.0f}, {3, 16.0f}}));
    // A print follows the same table and tells how many lines it printed.
    std::vector<T::Vector3> verts;
    T::Print(u"abcd", verts, nullptr, nullptr);
    EXPECT_EQ(T::printedLines, 2);
    T::regionWidth = 4;
    T::CalculateLines(u"abcd", lines);
    EXPECT_TRUE(lines.empty());
    T::Print(u"abcd", verts, nullptr, nullptr);
    EXPECT_EQ(T::printedLines, 0);
}

TEST_F(LayoutTest, AlignmentCentresWithPixelSnappingAndJustifiesOnlyFullLines) {
    struct Case {
        float scale;
        float indent;
    };
    for (const Case c : {Case{1.0f, 50.0f}, Case{2.0f, 50.5f}}) {
        T::alignment = T::Alignment::Center;
        T::rectWidth = 200;
        T::fontScale = c.scale;
        std::vector<T::Vector3> verts{{0, 0, 0}, {0, -16, 0}, {101, -16, 0}, {101, 0, 0}};
        EXPECT_EQ(T::Align(verts, 0, 101.0f), c.indent);
        EXPECT_EQ(verts[0].x, c.indent);
    }
    T::fontScale = 1.0f;
    T::alignment = T::Alignment::Justified;
    T::rectWidth = 100;
    auto line = [](int letters) {
        std::vector<T::Vector3> verts;
        for (int k = 0; k < letters; ++k) {
            const float x0 = 10.0f * static_cast<float>(k);
            for (float x : {x0, x0, x0 + 10.0f, x0 + 10.0f})
                verts.push_back({x, 0, 0});
        }
        return verts;
    };
    auto sixty = line(6);
    EXPECT_EQ(T::Align(sixty, 0, 60.0f), 0.0f);
    EXPECT_EQ(sixty, line(6));
    auto seventy = line(7);
    EXPECT_EQ(T::Align(seventy, 0, 70.0f), 15.0f);
    EXPECT_EQ(seventy[0].x, 0.0f);
    EXPECT_EQ(seventy.back().x, 100.0f);
    EXPECT_GT(seventy[4].x, 10.0f);
    T::alignment = T::Alignment::Right;
    auto right = line(2);
    EXPECT_EQ(T::Align(right, 0, 20.0f), 80.0f);
    EXPECT_EQ(right[0].x, 80.0f);
}

TEST_F(LayoutTest, PrintingDrawsBoldSubscriptAndEmojiLines) {
    std::vector<T::Vector3> verts;
    std::vector<T::Vector2> uvs;
    std::vector<T::Color> cols;
    T::bold = true;
    T::Print(u"a", verts, &uvs, &cols);
    EXPECT_EQ(verts.size(), 16u);
    EXPECT_EQ(uvs.size(), 16u);
    EXPECT_EQ(cols.size(), 16u);
    EXPECT_FALSE(T::bold);  // printing clears it

    verts.clear();
    T::encoding = true;
    T::Update();
    T::Print(u"[b]a[/b]b", verts, nullptr, nullptr);
    EXPECT_EQ(verts.size(), 20u);

    verts.clear();
    T::Print(u"a[sub]a[/sub]", verts, nullptr, nullptr);
    ASSERT_EQ(verts.size(), 8u);
    EXPECT_EQ(verts[0].y - verts[1].y, 16.0f);
    EXPECT_FLOAT_EQ(verts[4].y - verts[5].y, 12.0f);
    EXPECT_FLOAT_EQ(verts[4].y, -6.4f);  // 0.4 of the size down
    verts.clear();
    T::Print(u"[sub]ab", verts, nullptr, nullptr);
    EXPECT_FLOAT_EQ(verts[4].x, 6.0f);  // three quarters of the advance

    verts.clear();
    T::Print(u"[u]a b", verts, nullptr, nullptr);
    EXPECT_EQ(verts.size(), 4u * 6u);  // a, the space and b, each with its dash

    verts.clear();
    T::fontSize = 24;
    UseEmoji();
    std::vector<T::PrintedSymbol> symbols;
    T::Print(u"a:)\nb", verts, nullptr, nullptr, &symbols);
    ASSERT_EQ(verts.size(), 8u);
    EXPECT_EQ(verts[0].y, -8.0f);  // the letter sits in the middle of the 40-pixel line
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].position.y, -20.0f);
    EXPECT_EQ(verts[4].y, -40.0f);  // the next line starts 40 below

    verts.clear();
    symbols.clear();
    T::alignment = T::Alignment::Center;
    T::rectWidth = 200;
    T::Print(u":)a", verts, nullptr, nullptr, &symbols);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].position.x, 20.0f + 74.0f);  // moved by the indent of the 52-pixel line
    symbols.clear();
    T::Print(u":)", verts, nullptr, nullptr, &symbols);
    EXPECT_EQ(symbols[0].position.x, 20.0f);  // a line of symbols only wrote no vertices to move
}

// Printed glyphs follow the font texture: once it grows and packs its glyphs again, the same text
// prints with the new texture coordinates, and a new font of the same name is asked afresh.
TEST_F(LayoutTest, PrintedTextureCoordinatesFollowTheFontTextureAsItGrows) {
    const auto printUvs = [](std::u16string_view text) {
        std::vector<T::Vector3> verts;
        std::vector<T::Vector2> uvs;
        T::Print(text, verts, &uvs, nullptr);
        return uvs;
    };
    const auto fontUvs = [&](char32_t c) {
        platform::ui::CharacterInfo info;
        EXPECT_TRUE(T::dynamicFont->GetCharacterInfo(c, info, T::finalSize, T::fontStyle));
        return std::vector<T::Vector2>{info.UvTopLeft, info.UvBottomLeft, info.UvBottomRight,
                                       info.UvTopRight};
    };
    const auto same = [](const std::vector<T::Vector2>& printed,
                         const std::vector<T::Vector2>& corners) {
        for (const T::Vector2& c : corners) {
            if (std::find(printed.begin(), printed.end(), c) == printed.end())
                return false;
        }
        return true;
    };

    const std::vector<T::Vector2> before = printUvs(u"ab");
    ASSERT_EQ(before.size(), 8u);
    EXPECT_TRUE(same(before, fontUvs(U'a')));
    EXPECT_EQ(printUvs(u"ab"), before);

    const int width = Font->Texture()->Width, height = Font->Texture()->Height;
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c)
        many.push_back(c);
    Font->RequestCharactersInTexture(many, T::finalSize, T::fontStyle);
    ASSERT_GT(Font->Texture()->Width * Font->Texture()->Height, width * height);

    const std::vector<T::Vector2> after = printUvs(u"ab");
    EXPECT_NE(after, before);
    EXPECT_TRUE(same(after, fontUvs(U'a')));
    EXPECT_TRUE(same(after, fontUvs(U'b')));

    // A font made in the place of the last one (often at its address) starts unpacked again.
    T::dynamicFont = nullptr;
    Font.reset();
    Font = platform::ui::DynamicFont::Fixed();
    T::dynamicFont = Font.get();
    T::Update();
    EXPECT_EQ(printUvs(u"ab"), before);
}

TEST_F(LayoutTest, ARegionNarrowerThanTheFirstGlyphPrintsNothing) {
    T::regionWidth = 4;
    std::vector<T::Vector3> verts;
    T::Print(u"a", verts, nullptr, nullptr);
    EXPECT_TRUE(verts.empty());
    EXPECT_TRUE(T::mColors.empty());

    std::vector<int> indices;
    T::PrintApproximateCharacterPositions(u"a", verts, indices);
    EXPECT_EQ(indices, std::vector<int>{0});
    EXPECT_EQ(verts[0].x, 0.0f);
    verts.clear();
    indices.clear();
    T::PrintExactCharacterPositions(u"a", verts, indices);
    EXPECT_TRUE(verts.empty());
    std::vector<T::Vector3> caret;
    T::PrintCaretAndSelection(u"a", 0, 0, &caret, nullptr);
    ASSERT_EQ(caret.size(), 4u);
    EXPECT_EQ(caret[0].x, -1.0f);
    EXPECT_EQ(caret[2].x, 1.0f);
}

TEST_F(LayoutTest, PenPositionsBoxesAndTheCaret) {
    std::vector<T::Vector3> verts;
    std::vector<int> indices;
    T::PrintApproximateCharacterPositions(u"", verts, indices);
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(verts[1].x, 8.0f);
    std::vector<T::Vector3> caret;
    T::PrintCaretAndSelection(u"", 0, 0, &caret, nullptr);
    EXPECT_EQ(caret[0].x, -1.0f);
    EXPECT_EQ(caret[2].x, 1.0f);

    verts.clear();
    indices.clear();
    T::PrintApproximateCharacterPositions(u"ab", verts, indices);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 1, 2}));

    verts.clear();
    indices.clear();
    T::PrintApproximateCharacterPositions(u"a\nb", verts, indices);
    EXPECT_EQ(T::GetApproximateCharacterIndex(verts, indices, {7, -15}),
              1);  // nearer the first line
    EXPECT_EQ(T::GetApproximateCharacterIndex(verts, indices, {7, -17}), 3);  // nearer the second
    EXPECT_EQ(T::GetApproximateCharacterIndex(verts, indices, {4, -8}),
              0);  // a tie keeps the earlier

    verts.clear();
    indices.clear();
    T::PrintExactCharacterPositions(u"ab", verts, indices);
    EXPECT_EQ(T::GetExactCharacterIndex(verts, indices, {12, -8}), 1);
    EXPECT_EQ(T::GetExactCharacterIndex(verts, indices, {100, 100}), 0);

    std::vector<T::Vector3> highlight;
    T::PrintCaretAndSelection(u"ab", 0, 2, nullptr, &highlight);
    ASSERT_EQ(highlight.size(), 4u);
    EXPECT_EQ(highlight[3].x, 16.0f);  // closed at the last letter's right edge
    highlight.clear();
    T::PrintCaretAndSelection(u"a\n\nb", 0, 4, nullptr, &highlight);
    EXPECT_EQ(highlight.size(), 12u);  // a, the 2-pixel mark of the empty line, b
    EXPECT_EQ(highlight[6].x - highlight[4].x, 2.0f);

    // Centred: every list moves by the line's indent, as the printed glyphs do.
    T::alignment = T::Alignment::Center;
    T::rectWidth = 100;
    verts.clear();
    indices.clear();
    T::PrintApproximateCharacterPositions(u"ab", verts, indices);
    EXPECT_EQ(verts[0].x, 42.0f);
    EXPECT_EQ(verts[3].x, 58.0f);
    verts.clear();
    indices.clear();
    T::PrintExactCharacterPositions(u"ab", verts, indices);
    EXPECT_EQ(verts[0].x, 42.0f);
    caret.clear();
    T::PrintCaretAndSelection(u"ab", 1, 1, &caret, nullptr);
    EXPECT_EQ(caret[0].x, 49.0f);
    std::vector<T::Vector3> glyphs;
    T::Print(u"ab", glyphs, nullptr, nullptr);
    EXPECT_EQ(glyphs[0].x, 42.0f);
}

}  // namespace
}  // namespace Orvex::UI::test

namespace Orvex::UI::test {
namespace {

TEST_F(LayoutTest, DownloadedTextsWithBrokenMarkupOrBytesLayOutWithoutReadingPastTheEnd) {
    NewUITextLayout layout;
    platform::ui::TextSettings settings;
    settings.Dynamic = Font;
    settings.Encoding = true;
    settings.RegionWidth = settings.RectWidth = 40;
    settings.MaxLines = 3;
    settings.Alignment = platform::ui::TextAlignment::Justified;
    for (std::string_view text :
         {"[", "[ff", "[ff0000", "[url=", "[url=x]a[/ur", "[/su", "[sub", "[b][i][u][s]",
          "a\xFF\xFE[b", "\xED\xA0\x80z", "[-][-][-]", "[FF000080]x[-][c]y", "\n\n\r\t"}) {
        std::string processed;
        layout.WrapText(text, settings, processed);
        layout.CalculatePrintedSize(processed, settings);
        const auto printed = layout.Print(processed, settings);
        EXPECT_FALSE(printed.Carets.empty()) << text;
        EXPECT_TRUE(platform::Utf::IsValid(processed)) << text;
        EXPECT_TRUE(platform::Utf::IsValid(layout.StripMarkup(text, settings))) << text;
    }
    std::string processed;
    layout.WrapText("[ff88zz]ab", settings, processed);
    EXPECT_EQ(layout.StripMarkup(processed, settings), "[ff88zz]ab");  // a malformed tag stays text
    EXPECT_EQ(layout.Print(processed, settings).LineCount, 2);
    EXPECT_EQ(layout.Print("", settings).LineCount, 1);  // an empty text is one empty line
    EXPECT_EQ(T::ParseColor24(u"ff", 0).b, 1.0f);        // digits past the end count as F
    EXPECT_EQ(T::dynamicFont, nullptr);
}

// A print into a label's last print replaces all of it: no glyph, caret, link or line of the
// longer text before is left behind.
TEST_F(LayoutTest, APrintIntoAnEarlierPrintLeavesNothingOfIt) {
    NewUITextLayout layout;
    platform::ui::TextSettings settings;
    settings.Dynamic = Font;
    settings.Encoding = true;
    settings.RegionWidth = settings.RectWidth = 40;
    platform::ui::PrintedText reused = layout.Print("[url=x]abc[/url]\nde fgh", settings);
    ASSERT_EQ(reused.Links.size(), 1u);
    layout.PrintInto("12", settings, reused);
    const platform::ui::PrintedText fresh = layout.Print("12", settings);
    EXPECT_TRUE(reused.Links.empty());
    EXPECT_EQ(reused.LineCount, fresh.LineCount);
    EXPECT_EQ(reused.LineHeight, fresh.LineHeight);
    ASSERT_EQ(reused.Glyphs.size(), fresh.Glyphs.size());
    for (size_t i = 0; i < fresh.Glyphs.size(); ++i) {
        EXPECT_EQ(reused.Glyphs[i].CharIndex, fresh.Glyphs[i].CharIndex);
        EXPECT_EQ(reused.Glyphs[i].Link, fresh.Glyphs[i].Link);
        EXPECT_EQ(reused.Glyphs[i].Corners, fresh.Glyphs[i].Corners);
        EXPECT_EQ(reused.Glyphs[i].CornerUvs, fresh.Glyphs[i].CornerUvs);
    }
    ASSERT_EQ(reused.Carets.size(), fresh.Carets.size());
    for (size_t i = 0; i < fresh.Carets.size(); ++i) {
        EXPECT_EQ(reused.Carets[i].CharIndex, fresh.Carets[i].CharIndex);
        EXPECT_EQ(reused.Carets[i].Position, fresh.Carets[i].Position);
        EXPECT_EQ(reused.Carets[i].Line, fresh.Carets[i].Line);
    }
}

}  // namespace
}  // namespace Orvex::UI::test
