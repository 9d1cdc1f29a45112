/*
 * Checks the label one feature at a time: text lookup, overflow modes, effects, the marquee, hit
 * tests, progress texts and emoji. Most checks fill the geometry at once and compare vertices,
 * four to a quad, with sizes worked out by hand. This works because the fixed font makes a letter
 * half as wide as its size, 8 pixels at 16. The layout settings are static and shared by all
 * labels, so the fixture resets them, and some tests check that a label leaves them as it found
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Time.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI::test {
namespace {

using platform::ui::UiGeometry;

class AdvancedUILabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        NewUIText::ResetSettings();
        platform::EngineLog::SetSink(
            [this](platform::LogType, const std::string& line) { Logged.push_back(line); });
        platform::Localization::SetCurrentLanguage("English(United States)");
        font = platform::ui::DynamicFont::Fixed();
        // Needs the font from the line above, as Make hands it to the label.
        label = Make(200, 40);
    }
    void TearDown() override {
        platform::Localization::SetCurrentLanguage("");
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        platform::EngineLog::SetSink({});
        platform::Engine::Instance().Reset();
    }

    AdvancedUILabel* Make(int width, int height) {
        auto* l = platform::GameObject::Create("Label")->AddComponent<AdvancedUILabel>();
        l->SetTrueTypeFont(font);
        l->SetDimensions(width, height);
        return l;
    }
    // Fills the label's geometry now.
    UiGeometry& Fill(AdvancedUILabel* l) {
        // Marking the label first forces a refill even when its text is the same, as in the
        // marquee, where only the frame number moves.
        l->MarkAsChanged();
        l->UpdateGeometry();
        return l->Geometry();
    }
    // The first vertex of a quad is on its left edge and the third on its right, so quad 2 starts
    // at vertex 8 and its right edge is at vertex 10.
    static float Left(const UiGeometry& g, int quad) {
        return g.Verts[static_cast<size_t>(4 * quad)].x;
    }

    std::shared_ptr<platform::ui::DynamicFont> font;
    AdvancedUILabel* label = nullptr;
    std::vector<std::string> Logged;
};

TEST_F(AdvancedUILabelTest, TextsGoThroughTheTermLookupAndOnlyAChangeRelaysTheLabel) {
    label->SetText("无人翻译");  // no translation: the term shows
    EXPECT_EQ(label->text(), "无人翻译");
    // The text holds a backslash and an "n", two characters, which are turned into one line feed.
    label->SetText("a\\nb");
    EXPECT_EQ(label->text(), "a\nb");
    Fill(label);
    label->UpdateGeometry();
    EXPECT_FALSE(label->IsChanged());
    // Setting the same raw text again must not count as a change, although the stored text differs
    // from it by the converted line feed.
    label->SetText("a\\nb");
    EXPECT_FALSE(label->IsChanged());
    EXPECT_FALSE(label->shouldBeProcessed());
}

TEST_F(AdvancedUILabelTest, OverflowModesShrinkByTwoResizeToEvenSizesAndAnchoringEndsResizing) {
    label->SetDimensions(40, 20);
    label->SetOverflowMethod(AdvancedUILabel::Overflow::ShrinkContent);
    // One word of forty letters cannot be wrapped: at size 4 it needs 80 pixels, at size 2 exactly
    // the 40 there are.
    label->SetText(std::string(40, 'a'));
    label->ProcessText();
    EXPECT_EQ(label->finalFontSize(), 2);  // 16, 14, ..., 2
    // At 12 the eight letters are 6 wide and need 48 pixels; at 10 they are 5 wide and fill the 40
    // exactly. Going back up from 2 shows that shrinking starts again from the set size.
    label->SetText("aaaaaaaa");            // fits at 10 (5 letters of 8 at 16 do)
    label->ProcessText();
    EXPECT_EQ(label->finalFontSize(), 10);

    AdvancedUILabel* free = Make(10, 10);
    free->SetFontSize(17);  // letters 8 wide, lines 17 high
    free->SetOverflowMethod(AdvancedUILabel::Overflow::ResizeFreely);
    free->SetText("abc");
    free->ProcessText();
    EXPECT_EQ(free->Width(), 24);
    // The line is 17 high and is rounded up to an even 18; the width, 3 letters of 8, is even
    // already.
    EXPECT_EQ(free->Height(), 18);

    AdvancedUILabel* tall = Make(100, 10);
    tall->SetOverflowMethod(AdvancedUILabel::Overflow::ResizeHeight);
    platform::GameObject* frame = platform::GameObject::Create("Frame");
    tall->TopAnchor.Set(frame->GetTransform(), 1.0f, 0);
    tall->BottomAnchor.Set(frame->GetTransform(), 0.0f, 0);
    // With top and bottom both anchored, the frame decides the height, so the label gives up
    // resizing and shrinks its text instead.
    tall->UpdateAnchors();
    EXPECT_EQ(tall->overflowMethod(), AdvancedUILabel::Overflow::ShrinkContent);
}

TEST_F(AdvancedUILabelTest, BoldIsSyntheticAndOutline8DrawsEightCopiesInItsOrder) {
    label->SetFontStyle(platform::ui::FontStyle::Bold);
    label->SetText("a");
    // One bold letter is drawn as four quads, hence 16 vertices.
    EXPECT_EQ(Fill(label).Verts.size(), 16u);
    // The style is static, so a bold label must put it back or the next label would print bold
    // too.
    EXPECT_EQ(NewUIText::fontStyle, platform::ui::FontStyle::Normal);

    AdvancedUILabel* outlined = Make(200, 40);
    outlined->SetEffectStyle(AdvancedUILabel::Effect::Outline8);
    outlined->SetEffectDistance({2.0f, 3.0f});
    outlined->SetText("a");
    const UiGeometry& g = Fill(outlined);
    ASSERT_EQ(g.Verts.size(), 4u * 9u);
    // The eight copies fill vertices 0 to 31 and the text itself comes last, so it is drawn over
    // its outline.
    const platform::Vector3 text = g.Verts[32];
    // Offsets from the text for a distance of (2, 3): the four diagonals first, then left, right,
    // up and down.
    const float expected[8][2] = {{2, -3}, {-2, 3}, {2, 3}, {-2, -3},
                                  {-2, 0}, {2, 0},  {0, 3}, {0, -3}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(g.Verts[static_cast<size_t>(4 * k)].x - text.x, expected[k][0]) << k;
        EXPECT_EQ(g.Verts[static_cast<size_t>(4 * k)].y - text.y, expected[k][1]) << k;
    }
    EXPECT_EQ(g.Cols[0], outlined->effectColor());
}

TEST_F(AdvancedUILabelTest, TheMarqueeLoopsCutsAndRemovesGlyphsAtTheWidgetsEdge) {
    label->SetDimensions(100, 20);
    label->SetOverflowMethod(AdvancedUILabel::Overflow::Marquee);
    label->SetText("ab");
    platform::Engine::Instance().Step(0.02f);  // frame 0 would read as "not started"
    const int start = label->startTime();
    // Counts from the start frame, not from the last call, so going from 100 to 104 takes only
    // four steps.
    auto stepTo = [&](int frames) {
        while (platform::Time::frameCount() < start + frames)
            platform::Engine::Instance().Step(0.02f);
    };
    std::vector<float> first;
    for (size_t k = 0; k < Fill(label).Verts.size(); ++k)
        first.push_back(label->Geometry().Verts[k].x);
    stepTo(100);  // the text fits: the loop is the widget's width
    const UiGeometry& again = Fill(label);
    for (size_t k = 0; k < first.size(); ++k)
        EXPECT_FLOAT_EQ(again.Verts[k].x, first[k]);

    // After 104 frames at one pixel each, the text stands 4 pixels left of its start. The "a"
    // covers -4 to 4: the part from 0 to 4 is quad 0, "b" is quad 1, and the cut part returns as
    // quad 2 at 96 to 100.
    stepTo(104);  // a straddles the loop end: its right part at 0, its left part ending at W
    const UiGeometry& split = Fill(label);
    ASSERT_EQ(split.Verts.size(), 12u);
    const float origin = -50.0f;  // the centred pivot
    EXPECT_EQ(Left(split, 0) - origin, 0.0f);
    EXPECT_EQ(split.Verts[2].x - origin, 4.0f);
    EXPECT_EQ(Left(split, 2) - origin, 96.0f);
    EXPECT_EQ(split.Verts[10].x - origin, 100.0f);

    AdvancedUILabel* narrow = Make(20, 20);
    narrow->SetOverflowMethod(AdvancedUILabel::Overflow::Marquee);
    narrow->SetHorseRaceSpeed(2.0f);
    narrow->SetText("abcd");
    const int t0 = narrow->startTime();
    // The start may lie ahead of the current frame, so the test steps until it is reached and the
    // text still stands at its first position.
    while (platform::Time::frameCount() < t0)
        platform::Engine::Instance().Step(0.02f);
    const UiGeometry& cut = Fill(narrow);
    // The letters start at 0, 8, 16 and 24 in a width of 20, which leaves three quads, the third
    // cut from 24 to 20.
    ASSERT_EQ(cut.Verts.size(), 12u);  // d lies beyond the edge, c is cut at it
    EXPECT_EQ(cut.Verts[10].x + 10.0f, 20.0f);
    EXPECT_FLOAT_EQ(cut.Uvs[10].x, cut.Uvs[8].x + (cut.Uvs[11].x - cut.Uvs[8].x));
    platform::Engine::Instance().Step(0.02f);
    const UiGeometry& moved = Fill(narrow);
    // At speed 2 one frame takes "b" from 8 to 6. It is still quad 1, because part of "a" remains
    // in view.
    EXPECT_EQ(Left(moved, 1) + 10.0f, 6.0f);  // b moved 2 pixels left
}

TEST_F(AdvancedUILabelTest, HitTestsFindCharactersWordsLinksAndCaretMoves) {
    label->SetText("[url=abc]link[/url] more");
    // Indices count the tags: "[url=abc]" takes 0 to 8, so 10 is the "i" of "link", and 20 is the
    // "m" of "more", past the closing tag.
    EXPECT_EQ(label->GetUrlAtCharacterIndex(10), "abc");
    EXPECT_EQ(label->GetUrlAtCharacterIndex(20), "");
    EXPECT_EQ(label->GetUrlAtCharacterIndex(-1), "");
    label->SetText("hello, world.x");
    EXPECT_EQ(label->GetWordAtCharacterIndex(2), "hello");
    EXPECT_EQ(label->GetWordAtCharacterIndex(9), "world");
    label->SetText("ab\ncd");
    EXPECT_EQ(label->GetCharacterIndex(1, platform::KeyCode::UpArrow), 0);
    EXPECT_EQ(label->GetCharacterIndex(4, platform::KeyCode::End), 5);
    // Index 4 is one letter into the second line, so moving up lands one letter into the first. On
    // the first line, as above, moving up goes to the start of the text.
    EXPECT_EQ(label->GetCharacterIndex(4, platform::KeyCode::UpArrow), 1);
    label->SetAlignment(NewUIText::Alignment::Left);
    // Two lines of 16 centred in the 40-pixel widget: the first line's middle is 8 above the centre.
    EXPECT_EQ(label->GetCharacterIndexAtPosition(platform::Vector2{-100.0f + 9.0f, 8.0f}, false),
              1);
    EXPECT_EQ(label->GetCharacterIndexAtPosition(platform::Vector2{-100.0f + 9.0f, -8.0f}, true),
              4);

    platform::ui::UiGeometry caret, highlight;
    label->PrintOverlay(0, 2, &caret, &highlight, platform::ui::Color::White(),
                        platform::ui::Color::Blue());
    EXPECT_EQ(caret.Verts.size(), 4u);
    EXPECT_EQ(highlight.Verts.size(), 4u);
    EXPECT_EQ(highlight.Uvs[0], (platform::Vector2{0.5f, 0.5f}));
    // The overlay print clears the static font pointer when it is done, so it cannot outlive the
    // font.
    EXPECT_EQ(NewUIText::dynamicFont, nullptr);
}

TEST_F(AdvancedUILabelTest, ValueTextsShowTheReportingProgressBar) {
    auto* bar = platform::GameObject::Create("Bar")->AddComponent<platform::ui::UiProgressBar>();
    // No value is passed: the label reads the bar that is reporting at that moment. 0.456 is 45.6
    // percent and shows rounded as 46%.
    bar->OnChange.Add([this] { label->SetCurrentPercent(); });
    bar->SetValue(0.456f);
    EXPECT_EQ(label->text(), "46%");
}

TEST_F(AdvancedUILabelTest, EmojiShowAsChildSpritesAndOwnersObjectsAreHandedBackUntilTheyAreTaken) {
    auto* atlas = platform::GameObject::Create("Emoji")->AddComponent<platform::ui::UiAtlas>();
    atlas->AddSprite({"smile", 0, 0, 24, 24});
    label->SetEmotionAtlas(atlas);
    label->AddSymbol(u":)", "smile");
    label->SetText("a:)b");
    std::vector<platform::GameObject*> supplied;
    label->PrintSymbolEvent.Subscribe([&](const AdvancedUILabel::Symbol&) {
        // Each print asks for an object per symbol, so the second fill below gets a new one and
        // the first becomes free to hand back.
        supplied.push_back(platform::GameObject::Create("Own"));
        return supplied.back();
    });
    Fill(label);
    ASSERT_EQ(label->CachedSprites().size(), 1u);
    EXPECT_EQ(label->CachedSprites()[0]->SpriteName(), "smile");
    EXPECT_EQ(label->PrintedSymbols().size(), 1u);

    int calls = 0;
    std::vector<platform::GameObject*> returned;
    label->ReuseSymbolEvent.Subscribe([&](std::vector<platform::GameObject*>& objects) {
        // The call is counted before it throws, so the failed attempt is included in the totals
        // below.
        if (++calls == 1)
            throw std::runtime_error("not yet");
        returned = objects;
    });
    Fill(label);  // the first print's object waits to be handed back
    // The exception is caught and logged, and the object stays in the waiting list for the next
    // update.
    label->LateUpdate();
    EXPECT_EQ(calls, 1);
    ASSERT_FALSE(Logged.empty());
    EXPECT_NE(Logged.back().find("not yet"), std::string::npos);
    label->LateUpdate();  // tried again, taken
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], supplied[0]);
    // Once the objects were taken, nothing waits any longer and the event is not raised again.
    label->LateUpdate();
    EXPECT_EQ(calls, 2);

    // Symbols belong to the atlas, so removing it empties the list.
    label->SetEmotionAtlas(nullptr);
    EXPECT_TRUE(label->Symbols().empty());
}

}  // namespace
}  // namespace Orvex::UI::test
