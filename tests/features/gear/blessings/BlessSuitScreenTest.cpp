// The blessing suit screen and its graphs, on the player's state: arrows, guide states, set-bonus
// colours, paging with its slides and graph lifetimes, and how a graph lights its fan.
#include <gtest/gtest.h>

#include "BlessFixture.h"
#include "Configs/Bless.pb.h"
#include "data/gear/BlessTable.h"
#include "features/gear/blessings/BlessGraph.h"
#include "platform/engine/Animator.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/MenuMaterial.h"

namespace Orvex::Blessings::Test {
namespace {

// Opens the blessing suit screen for players at different blessings and checks how its labels,
// arrows and graphs follow the player's state. Paging tests first load a table with several
// blessings, then sign in at the fourth, then open the menu. Other tests change worn pieces while
// the screen is open and expect it to follow without being opened again. Graph checks read
// animator states and the fan mask of the outer material, some of them only after a step or more.
class BlessSuitScreenTest : public BlessFixture {
protected:
    // Blessings 1 to `count` as copies of the sample blessing 1; `withoutArt` has no graph art.
    void LoadBlessings(std::uint32_t count, std::uint32_t withoutArt = 0) {
        // Copied by value, because loading the new rows below replaces the table this entry comes
        // from.
        const Config::OneBless first = *Config::BlessTable::Instance()->GetOneBlessConfig(1);
        Config::Bless rows;
        for (std::uint32_t id = 1; id <= count; ++id) {
            auto* e = rows.add_contents();
            e->set_key(id);
            *e->mutable_value() = first;
            e->mutable_value()->set_name("Bless_Name_" + std::to_string(id));
            // Ids start at 1, so the default of 0 matches no row and leaves the art in place
            // everywhere.
            if (id == withoutArt)
                e->mutable_value()->clear_ani1();
        }
        tables.Load<Config::BlessTable>(rows);
    }
    // Rank 3, stage 1: blessing 4.
    void SignInAtFour() {
        SignInBlessed([](CharacterDataProto& r) { r.set_level(3); });
    }
    static bool Playing(BlessGraph* graph, const char* state) {
        // The slides are looked for on animator layer 2. A missing graph or animator counts as not
        // playing, so callers may pass the result of Graph() directly.
        return graph && graph->Animator() &&
               graph->Animator()->GetCurrentAnimatorStateInfo(2).IsName(state);
    }
    static int Mask(const BlessGraph* graph) {
        return graph->OuterMaterial()->GetInt(BlessGraph::FanMask);
    }
    // A bonus line counts as active when its label has the menu's activated colour; the result
    // keeps the order of the labels.
    std::vector<bool> ActiveTiers(const BlessSuitMenuLogic* menu) {
        std::vector<bool> active;
        for (const auto& ref : menu->_tierAttributeLabel)
            active.push_back(Of(menu, ref)->GetColor() == menu->_colorActivated);
        return active;
    }
};

TEST_F(BlessSuitScreenTest, ArrowsAndGuideStateFollowTheBlessingAndSocketOne) {
    struct Case {
        const char* name;
        std::int32_t socket;
        std::uint32_t worn;
        std::int32_t state;
    };
    for (const Case& c : {Case{"unpunched", 0, 0, 1}, Case{"punched and empty", 1, 0, 2},
                          Case{"filled", 1, kRare, 0}}) {
        // A fresh sign-in per case keeps the sockets and pieces of one from reaching the next.
        SignInBlessed([&](CharacterDataProto& r) {
            r.set_blesssocket(c.socket);
            Wear(r, 0, c.worn);
        });
        BlessSuitMenuLogic* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(menu->getMenuState({}), c.state) << c.name;
        // Blessing 1 is the table's first and the current one.
        EXPECT_FALSE(Shown(Of(menu, menu->_btnArrowLeft))) << c.name;
        EXPECT_FALSE(Shown(Of(menu, menu->_btnArrowRight))) << c.name;
        EXPECT_EQ(Text(Of(menu, menu->_blessName)), "Bless_Name_1") << c.name;
        menu->unpopMe(false);
        Step(30);
    }
}

TEST_F(BlessSuitScreenTest, SetBonusLinesLightByTheLargerCountOfOneQuality) {
    SignInBlessed([](CharacterDataProto& r) {
        for (int i = 0; i < 4; ++i)
            Wear(r, i, kRare + static_cast<std::uint32_t>(i));
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ActiveTiers(menu), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Text(Of(menu, menu->_tierAttributeLabel[0])), "2件套:");
    // Four rare and four epic pieces are worn now. The larger count of one quality is still 4, not
    // 8, so the third line stays dark until the rare ones are replaced too.
    for (int i = 4; i < 8; ++i)
        SetWorn(i, kEpic + static_cast<std::uint32_t>(i));
    EXPECT_EQ(ActiveTiers(menu), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(Shown(Of(menu, menu->_hideWhenFull)));
    for (int i = 0; i < 4; ++i)
        SetWorn(i, kEpic + static_cast<std::uint32_t>(i));
    EXPECT_EQ(ActiveTiers(menu), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(Shown(Of(menu, menu->_hideWhenFull)));
}

TEST_F(BlessSuitScreenTest, PagingLeftSlidesTheGraphsAndKeepsOnlyNeighboursAndTheCurrent) {
    LoadBlessings(5);
    SignInAtFour();
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->BlessId(), 4u);
    EXPECT_TRUE(Shown(Of(menu, menu->_btnArrowLeft)));
    // The table goes on to blessing 5, but the player is at 4, so the right arrow stops at the
    // player's own blessing and not at the table's end.
    EXPECT_FALSE(Shown(Of(menu, menu->_btnArrowRight)));
    // Kept to prove below that the graph is still the same object after paging, not one built
    // again.
    BlessGraph* current = menu->Graph(4);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(menu->Graph(3), nullptr);

    Press(Of(menu, menu->_btnArrowLeft));
    EXPECT_TRUE(Playing(current, "BlessGraphOutToRight"));
    EXPECT_TRUE(Playing(menu->Graph(3), "BlessGraphInFromLeft"));
    EXPECT_TRUE(Shown(Of(menu, menu->_btnArrowRight)));
    EXPECT_EQ(Text(Of(menu, menu->_blessName)), "Bless_Name_3");
    // A completed blessing shows every bonus line active.
    EXPECT_EQ(ActiveTiers(menu), (std::vector<bool>{true, true, true}));
    Step();
    EXPECT_EQ(Mask(menu->Graph(3)), BlessGraph::FullMask);

    Press(Of(menu, menu->_btnArrowLeft));
    // The page is now 2, so graph 3 lives on as its neighbour. One more press reaches page 1,
    // where 3 is no longer next to the page and goes, while 4 stays because it is the player's
    // current blessing.
    EXPECT_NE(menu->Graph(3), nullptr);
    Press(Of(menu, menu->_btnArrowLeft));
    EXPECT_EQ(menu->Graph(3), nullptr);
    EXPECT_EQ(menu->Graph(4), current);
    EXPECT_FALSE(Shown(Of(menu, menu->_btnArrowLeft)));

    Press(Of(menu, menu->_btnArrowRight));
    EXPECT_TRUE(Playing(menu->Graph(1), "BlessGraphOutToLeft"));
    EXPECT_TRUE(Playing(menu->Graph(2), "BlessGraphInFromRight"));
}

TEST_F(BlessSuitScreenTest, ABlessingWithoutGraphArtLeavesTheGraphAreaEmpty) {
    LoadBlessings(5, 3);
    SignInAtFour();
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(Of(menu, menu->_btnArrowLeft));
    // The page still turns and shows its name; only the graph is absent, so users of Graph() must
    // expect null for a valid blessing.
    EXPECT_EQ(menu->Graph(3), nullptr);
    EXPECT_EQ(Text(Of(menu, menu->_blessName)), "Bless_Name_3");
    EXPECT_NE(menu->Graph(4), nullptr);
}

TEST_F(BlessSuitScreenTest, TheCurrentGraphLightsTheSegmentsOfFilledSocketsAndKeepsThem) {
    SignInBlessed([](CharacterDataProto& r) {
        Wear(r, 0, kRare);
        Wear(r, 2, kRare + 2);
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    BlessGraph* graph = menu->Graph(1);
    ASSERT_NE(graph, nullptr);
    // 130 is 128 + 2, bits 7 and 1, for the first and third sockets. The mask's bits are therefore
    // not in socket order, which would have given 1 + 4 = 5.
    EXPECT_EQ(Mask(graph), 130);
    const auto effect = [&](int i) { return Shown(Of(graph, graph->_effectEquiped[i])); };
    EXPECT_TRUE(effect(0) && effect(2));
    EXPECT_FALSE(effect(1));
    SetWorn(2, 0);
    EXPECT_FALSE(effect(2));
    // Emptying the socket turns off its effect, but the segment once lit stays in the mask.
    EXPECT_EQ(Mask(graph), 130);
}

TEST_F(BlessSuitScreenTest, AGraphFinishesWhenTheLastTopPieceArrivesAndAgainOnASwap) {
    SignInBlessed([](CharacterDataProto& r) {
        for (int i = 0; i < 8; ++i)
            Wear(r, i, kEpic + static_cast<std::uint32_t>(i));
    });
    BlessSuitMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    BlessGraph* graph = menu->Graph(1);
    ASSERT_NE(graph, nullptr);
    platform::Animator* finish = Of(graph, graph->_finishEffect);
    // Complete at once, without the finishing run.
    EXPECT_EQ(Mask(graph), BlessGraph::FullMask);
    EXPECT_FALSE(Shown(finish));

    // Drawn again with one socket rare, then the last epic piece: the finishing run.
    SetWorn(7, kRare + 7);
    // Hiding and showing the graph makes it draw itself from the worn pieces anew. Without that it
    // would keep the complete look from its first drawing.
    graph->GetGameObject()->SetActive(false);
    Step();
    graph->GetGameObject()->SetActive(true);
    Step();
    platform::ui::UiSprite* inner = Of(graph, graph->_innerGraph);
    EXPECT_EQ(inner->MaterialName(), graph->_gray);
    SetWorn(7, kEpic + 7);
    EXPECT_TRUE(Shown(finish));
    EXPECT_TRUE(finish->GetCurrentAnimatorStateInfo(0).IsName("Finish"));
    Step(90);
    EXPECT_TRUE(graph->Animator()->GetCurrentAnimatorStateInfo(1).IsName("Rotate"));
    EXPECT_EQ(inner->MaterialName(), graph->_normal);

    // Another epic piece in a socket while all eight are epic: the run starts over.
    finish->GetGameObject()->SetActive(false);
    // The socket held kEpic + 3, so the value does change while the piece stays epic and the set
    // stays complete.
    SetWorn(3, kEpic + 7);
    EXPECT_TRUE(Shown(finish));
}

}  // namespace
}  // namespace Orvex::Blessings::Test
