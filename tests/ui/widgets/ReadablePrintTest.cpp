// A card shown scaled down: the lines it keeps print at least 11 points high, the others are left
// out, and a line its screen shows again is left out again on the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "ui/widgets/ReadablePrint.h"

namespace Orvex::UI::test {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;

class ReadablePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        GameObject* root = GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        Holder = GameObject::Create("Holder", root);
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    UiLabel* Label(GameObject* parent, const std::string& name, int size, int width = 140) {
        auto* label = GameObject::Create(name, parent)->AddComponent<UiLabel>();
        label->SetTrueTypeFont(Font);
        label->SetFontSize(size);
        label->SetDimensions(width, size + 6);
        label->SetText("森林射手·西蒙");
        return label;
    }
    // A card like the supporter card: name and level, a drawer's line, a caption under a group
    // and an artifact slot's own level one level deeper.
    struct Card {
        GameObject* Root;
        UiLabel *Name, *Level, *Drawer, *Caption, *SlotLevel;
    };
    Card MakeCard(GameObject* parent, float scale) {
        GameObject* root = GameObject::Create("Card", parent);
        root->GetTransform()->SetLocalScale({scale, scale, 1});
        Card c{root,
               Label(root, "Name", 16),
               Label(root, "Level", 14, 30),
               Label(root, "Drawer", 11, 80),
               Label(GameObject::Create("Employed", root), "SkillCaption", 14),
               Label(GameObject::Create("Artifact1", root), "Level", 11, 32)};
        c.Level->SetText("4");
        c.SlotLevel->SetText("+1");
        ReadablePrint::On(root);
        return c;
    }

    std::shared_ptr<platform::ui::DynamicFont> Font = platform::ui::DynamicFont::Fixed();
    GameObject* Holder = nullptr;
};

TEST_F(ReadablePrintTest, ACardShowsOnlyLinesAtLeastElevenPointsHighAndKeepsItsNameAndLevel) {
    struct Case {
        float Scale;  // the card's, under a holder at `HolderScale`
        float HolderScale;
        bool DrawerShown;   // 11 points at full size
        bool CaptionShown;  // 14 points
    };
    for (const Case& c : {Case{1.0f, 1.0f, true, true}, Case{0.8f, 1.0f, false, true},
                          Case{0.45f, 1.0f, false, false}, Case{1.0f, 0.3f, false, false}}) {
        SCOPED_TRACE("scale " + std::to_string(c.Scale * c.HolderScale));
        GameObject* holder = GameObject::Create("Scaled", Holder);
        holder->GetTransform()->SetLocalScale({c.HolderScale, c.HolderScale, 1});
        Card card = MakeCard(holder, c.Scale);
        card.Root->GetComponent<ReadablePrint>()->Apply();
        for (UiLabel* kept : {card.Name, card.Level}) {
            EXPECT_TRUE(kept->GetGameObject()->ActiveSelf()) << kept->GetGameObject()->Name();
            EXPECT_GE(ReadablePrint::DrawnPoints(*kept), ReadablePrint::kMinPoints)
                << kept->GetGameObject()->Name();
        }
        EXPECT_EQ(card.Drawer->GetGameObject()->ActiveSelf(), c.DrawerShown);
        EXPECT_EQ(card.Caption->GetGameObject()->ActiveSelf(), c.CaptionShown);
        // The slot's level is not the card's: it is left out, not enlarged over its neighbours.
        EXPECT_EQ(card.SlotLevel->GetGameObject()->ActiveSelf(), c.DrawerShown);
        EXPECT_EQ(card.SlotLevel->FontSize(), 11);
        if (c.Scale * c.HolderScale >= 1.0f) {
            EXPECT_EQ(card.Name->FontSize(), 16);  // a full-size card prints as laid out
        }
    }
}

TEST_F(ReadablePrintTest, ALineShownAgainByTheCardsTextsIsLeftOutAgainAndTheNameKeepsItsSize) {
    Card card = MakeCard(Holder, 0.45f);
    auto* print = card.Root->GetComponent<ReadablePrint>();
    print->Apply();
    const int enlarged = card.Name->FontSize();
    ASSERT_GT(enlarged, 16);
    // What a card's SetDescription does when it shows an owned supporter.
    card.Drawer->GetGameObject()->SetActive(true);
    card.Name->SetText("火焰法师·朵拉");
    print->Apply();
    EXPECT_FALSE(card.Drawer->GetGameObject()->ActiveSelf());
    EXPECT_EQ(card.Name->FontSize(), enlarged);
    EXPECT_GE(ReadablePrint::DrawnPoints(*card.Name), ReadablePrint::kMinPoints);
}

// A kept number keeps its caption beside it (the evolution's 进阶 before its level): a bare number
// says nothing. Another caption of the group is left out as before.
TEST_F(ReadablePrintTest, AKeptNumberKeepsItsCaption) {
    Card card = MakeCard(Holder, 0.45f);
    UiLabel* caption = Label(card.Root->Find("Employed"), "LevelCaption", 16, 64);
    caption->SetText("进阶");
    card.Root->GetComponent<ReadablePrint>()->Apply();
    EXPECT_TRUE(caption->GetGameObject()->ActiveSelf());
    EXPECT_GE(ReadablePrint::DrawnPoints(*caption), ReadablePrint::kMinPoints);
    EXPECT_TRUE(card.Level->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(card.Caption->GetGameObject()->ActiveSelf());
}

// A line left out as too small comes back once it reads again, without the card's code showing it.
TEST_F(ReadablePrintTest, ALineLeftOutComesBackOnceItReadsAgain) {
    struct Case {
        const char* What;
        float Grown;      // the card's scale after
        int CaptionSize;  // the caption's font after (14 before)
        bool DrawerBack;  // 11 points before
        bool CaptionBack;
    };
    for (const Case& c : {Case{"the card shown at full size", 1.0f, 14, true, true},
                          Case{"the caption's font raised", 0.45f, 26, false, true},
                          Case{"still too small", 0.7f, 14, false, false}}) {
        SCOPED_TRACE(c.What);
        Card card = MakeCard(Holder, 0.45f);
        auto* print = card.Root->GetComponent<ReadablePrint>();
        print->Apply();
        ASSERT_FALSE(card.Drawer->GetGameObject()->ActiveSelf());
        ASSERT_FALSE(card.Caption->GetGameObject()->ActiveSelf());
        card.Root->GetTransform()->SetLocalScale({c.Grown, c.Grown, 1});
        card.Caption->SetFontSize(c.CaptionSize);
        card.Caption->SetDimensions(10 * c.CaptionSize, c.CaptionSize + 6);
        print->Apply();
        EXPECT_EQ(card.Drawer->GetGameObject()->ActiveSelf(), c.DrawerBack);
        EXPECT_EQ(card.Caption->GetGameObject()->ActiveSelf(), c.CaptionBack);
        // The next frame keeps what it decided: a line shown again is not left out again.
        print->Apply();
        EXPECT_EQ(card.Caption->GetGameObject()->ActiveSelf(), c.CaptionBack);
    }
}

TEST_F(ReadablePrintTest, ALineTheCardEmptiedMeanwhileStaysOut) {
    Card card = MakeCard(Holder, 0.45f);
    auto* print = card.Root->GetComponent<ReadablePrint>();
    print->Apply();
    card.Drawer->SetText("");
    card.Root->GetTransform()->SetLocalScale({1, 1, 1});
    print->Apply();
    EXPECT_FALSE(card.Drawer->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(card.Caption->GetGameObject()->ActiveSelf());
}

// The low image quality renders 3/4 of the display's pixels, stretched over the same display.
TEST_F(ReadablePrintTest, ALowerRenderResolutionLeavesTheLinesAsTheDisplayShowsThem) {
    Card high = MakeCard(Holder, 1.0f);
    high.Root->GetComponent<ReadablePrint>()->Apply();
    const float drawn = ReadablePrint::DrawnPoints(*high.Caption);
    platform::Screen::SetResolution(540, 960, true);
    Card low = MakeCard(Holder, 1.0f);
    low.Root->GetComponent<ReadablePrint>()->Apply();
    EXPECT_FLOAT_EQ(ReadablePrint::DrawnPoints(*low.Caption), drawn);
    for (UiLabel* line : {low.Caption, low.Drawer, low.Name})
        EXPECT_TRUE(line->GetGameObject()->ActiveSelf()) << line->GetGameObject()->Name();
    EXPECT_EQ(low.Name->FontSize(), 16);
}

TEST_F(ReadablePrintTest, KeptLinesAreNamedPerCard) {
    Card card = MakeCard(Holder, 0.3f);
    ReadablePrint::On(card.Root)->Keep({"Drawer"});
    card.Root->GetComponent<ReadablePrint>()->Apply();
    EXPECT_TRUE(card.Drawer->GetGameObject()->ActiveSelf());
    EXPECT_GE(ReadablePrint::DrawnPoints(*card.Drawer), ReadablePrint::kMinPoints);
    EXPECT_FALSE(card.Name->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ReadablePrint::On(card.Root), card.Root->GetComponent<ReadablePrint>());
}

}  // namespace
}  // namespace Orvex::UI::test
