// The potion panel and the evolution panel on their own: potion steps and their caps, the
// hold-to-repeat pace on the stepped real-time clock, the preview and its hints, the one-key plan,
// a refused upgrade giving the chosen potions back, the unlock condition; the evolution panel's
// button, cap line, cost cells and result view.
#include <gtest/gtest.h>

#include <vector>

#include "DetailFixture.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "features/gear/supporters/SupporterDetailLayouts.h"
#include "features/gear/supporters/SupporterEvolveMenu.h"
#include "features/gear/supporters/SupporterUpgradeBox.h"
#include "features/gear/supporters/SupporterUpgradeMenu.h"
#include "platform/ui/UiButton.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Supporters::test {
namespace {

using Config::SupportUpgradeTable;
using Data::UserData;
// Exercises the potion panel and the evolution panel without a server, by calling their methods
// and writing to the supporter's observable level and exp. Chosen potions leave the player's stack
// at once and count into the panel's exp preview, so most potion checks compare three things: the
// used count, the held stack and the previewed exp. The evolution panel is checked by changing the
// bound supporter after binding and reading what its reactions did to the button, cells and views.
// Replies are played by calling the panel's own result methods directly.
constexpr std::uint32_t kSmall = 105001, kMedium = 105002, kLarge = 105003;

class SupporterUpgradeTest : public DetailFixture {
protected:
    // The panel bound to `sd`, MaxExp computed (one frame after binding).
    SupporterUpgradeMenu* Panel(const std::shared_ptr<Data::SupporterData>& sd) {
        // The panel needs its plain Init before the one that binds a supporter. MaxExp must be
        // ready before any potion is tried, since the caps depend on it.
        SupporterUpgradeMenu* panel = SupporterDetailLayouts::AddUpgradePanel(Cards, "Upgrade");
        panel->Init();
        panel->Init(sd);
        Step(2);
        return panel;
    }
    // The index follows the potion sizes: 0 is small, 1 medium and 2 large.
    static SupporterExpPotion* PotionOf(SupporterUpgradeMenu* panel, std::size_t index) {
        return panel->_expPotion[index].Get();
    }
    // The used counts seen while plus is held, one per step that moved potions.
    static std::vector<std::int64_t> HoldPlus(SupporterExpPotion* potion, int steps) {
        std::vector<std::int64_t> seen{};
        potion->_pressIntervalTime = 0.05f;
        potion->OnAddPress(true);
        // The press itself takes a potion, so the first count is recorded before any frame passes.
        seen.push_back(potion->UsedCount());
        for (int frame = 0; frame < 400 && static_cast<int>(seen.size()) < steps; ++frame) {
            Step();
            if (potion->UsedCount() != seen.back())
                seen.push_back(potion->UsedCount());
            // The routine ends by itself when no more potions can be taken, so the result may hold
            // fewer counts than asked for; callers check its size.
            if (!potion->Repeating())
                break;
        }
        potion->OnAddPress(false);
        return seen;
    }
};

TEST_F(SupporterUpgradeTest, HoldingPlusTakesOnePotionAtOnceThenOnePerIntervalUntilTheStackIsOut) {
    Hold(kSmall, 3);
    auto sd = OwnAt(1001, 1, 0);  // MaxExp 300: room for 15 small potions
    SupporterUpgradeMenu* panel = Panel(sd);
    ASSERT_EQ(panel->MaxExp(), SupportUpgradeTable::Instance()->GetNeededExpByRank(3, 3));
    SupporterExpPotion* small = PotionOf(panel, 0);
    small->_pressIntervalTime = 0.05f;
    small->OnAddPress(true);
    EXPECT_EQ(small->UsedCount(), 1);
    // The interval of 0.05 s is longer than one frame, so each further potion needs two steps.
    Step(2);
    EXPECT_EQ(small->UsedCount(), 2);
    Step(2);
    EXPECT_EQ(small->UsedCount(), 3);
    Step(2);  // the fourth step finds the stack empty and ends the routine
    EXPECT_EQ(small->UsedCount(), 3);
    EXPECT_FALSE(small->Repeating());
    EXPECT_EQ(Held(kSmall), 0);
    // Three small potions at 20 exp each.
    EXPECT_EQ(panel->CurrentExp(), 60u);
    EXPECT_EQ(panel->PotionCounts().at(kSmall), 3);
}

TEST_F(SupporterUpgradeTest, ALongHoldMovesOneAStepForTenStepsThenOneMoreEachStep) {
    Hold(kSmall, 100);
    auto sd = OwnAt(1001, 3, 0);  // MaxExp 3600: room for 180
    SupporterUpgradeMenu* panel = Panel(sd);
    const auto seen = HoldPlus(PotionOf(panel, 0), 13);
    ASSERT_EQ(seen.size(), 13u);
    // The first entry is the count itself, because the hold starts from zero; the later ones are
    // differences between neighbouring counts.
    std::vector<std::int64_t> moved{seen[0]};
    for (std::size_t i = 1; i < seen.size(); ++i)
        moved.push_back(seen[i] - seen[i - 1]);
    // The total is 10 + 2 + 3 + 4 = 19 potions, or 380 exp. That is far below both the stack of
    // 100 and the room for 180, so neither limit cuts a step short.
    EXPECT_EQ(moved, (std::vector<std::int64_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4}));
    // Releasing ends the routine; minus gives back at most what was chosen.
    SupporterExpPotion* small = PotionOf(panel, 0);
    EXPECT_FALSE(small->Repeating());
    // Asking for 1000 back is cut to the 19 in use and still counts as a success.
    EXPECT_TRUE(small->TryUsePotion(-1000));
    EXPECT_EQ(small->UsedCount(), 0);
    EXPECT_EQ(Held(kSmall), 100);
    EXPECT_EQ(panel->CurrentExp(), 0u);
}

TEST_F(SupporterUpgradeTest, WithThirtyExpOfRoomOneLargePotionStillFitsAndThePreviewIsCapped) {
    Hold(kSmall, 5);
    Hold(kLarge, 5);
    auto sd = OwnAt(1001, 1, 270);  // 30 below MaxExp 300
    SupporterUpgradeMenu* panel = Panel(sd);
    ASSERT_EQ(panel->MaxExp(), 300u);
    // A potion is accepted while any room is left, not only when it fits whole: 270 is below 300,
    // so the large one goes in.
    EXPECT_TRUE(PotionOf(panel, 2)->TryUsePotion(1));
    EXPECT_EQ(PotionOf(panel, 2)->UsedCount(), 1);
    // The large potion is worth 200 exp, and CurrentExp keeps the overshoot of 170. Only the label
    // is capped, by showing the full hint in place of numbers.
    EXPECT_EQ(panel->CurrentExp(), 470u);
    EXPECT_EQ(Text(panel->GetGameObject(), "SupporterExpBox/ExpLabel"), panel->FullExpHint());
    EXPECT_EQ(panel->FullExpHint(),
              UI::TranslationManager::GetTransResultById(SupporterUpgradeMenu::kRankFullHintId));
    // Full: no potion is taken any more, and minus with nothing chosen gives nothing back.
    EXPECT_FALSE(PotionOf(panel, 0)->TryUsePotion(1));
    EXPECT_FALSE(PotionOf(panel, 2)->TryUsePotion(1));
    EXPECT_FALSE(PotionOf(panel, 0)->TryUsePotion(-1));
    EXPECT_EQ(Held(kSmall), 5);
    EXPECT_EQ(Held(kLarge), 4);
    EXPECT_TRUE(panel->_btnConfirm->IsEnabled());
}

TEST_F(SupporterUpgradeTest, ThePreviewShowsTheRankGainOnlyWhenTheRankRises) {
    Hold(kSmall, 10);
    auto sd = OwnAt(1001, 3, 0);
    SupporterUpgradeMenu* panel = Panel(sd);
    platform::GameObject* go = panel->GetGameObject();
    const auto gains = [&] {
        return std::vector<std::string>{Text(go, "AddLevel"), Text(go, "AttackAdd"),
                                        Text(go, "SkillPowerAdd"), Text(go, "LifeAdd")};
    };
    ASSERT_TRUE(PotionOf(panel, 0)->TryUsePotion(1));  // 20 exp: still rank 1
    EXPECT_EQ(gains(), (std::vector<std::string>{"", "", "", ""}));
    // Four more potions bring the preview from 20 to 100 exp, where rank 2 begins.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(PotionOf(panel, 0)->TryUsePotion(1));  // 100 exp: rank 2
    const auto risen = gains();
    EXPECT_EQ(risen[0], "+1");
    // Finding the plus sign at position 0 means the text starts with it. The amounts come from the
    // tables, so only the sign is checked.
    for (std::size_t i = 1; i < risen.size(); ++i)
        EXPECT_EQ(risen[i].rfind('+', 0), 0u) << risen[i];
}

TEST_F(SupporterUpgradeTest, ARefusedUpgradeGivesTheChosenPotionsBackToTheStacks) {
    Hold(kMedium, 5);
    auto sd = OwnAt(1001, 3, 0);
    SupporterUpgradeMenu* panel = Panel(sd);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(PotionOf(panel, 1)->TryUsePotion(1));
    // Four of the five are already off the stack although nothing has been confirmed.
    ASSERT_EQ(Held(kMedium), 1);
    // Plays the reply of a failed upgrade without sending a request. The stack, the used count and
    // the preview must all return to their state before the choice.
    panel->AfterUsePotion(false);
    EXPECT_EQ(Held(kMedium), 5);
    EXPECT_EQ(PotionOf(panel, 1)->UsedCount(), 0);
    EXPECT_EQ(panel->CurrentExp(), 0u);
    // Destroying the panel after a new choice gives those back too.
    ASSERT_TRUE(PotionOf(panel, 1)->TryUsePotion(1));
    // The immediate form runs the clean-up before the next line; a deferred destroy would leave
    // the stack at 4 when it is read.
    platform::GameObject::DestroyImmediate(panel->GetGameObject());
    EXPECT_EQ(Held(kMedium), 5);
}

TEST_F(SupporterUpgradeTest, OneKeyAsksForTheHeldSmallPotionsPlusTheShortfall) {
    struct Case {
        const char* what;
        std::uint32_t exp, target;
        std::int64_t small, middle, large;
        bool send;
        std::int64_t asked;
    } cases[] = {
        {"at the target", 300, 300, 4, 0, 0, false, 0},
        {"above the target: no wrap", 310, 300, 4, 0, 0, false, 0},
        {"potions worth the rest", 0, 100, 2, 1, 0, true, 2},
        {"30 exp short: one more", 0, 110, 4, 0, 0, true, 5},
        {"10 exp short: none more", 0, 90, 4, 0, 0, true, 4},
        {"nothing held", 0, 200, 0, 0, 0, true, 10},
    };
    for (const Case& c : cases) {
        // The plan counts the exp of all held potions, then turns what is still missing into small
        // ones at 20 exp, rounded down. For target 110 with four held, 110 - 80 = 30 gives one
        // more, so 5 are asked; for 90 the missing 10 gives none, so 4. The exps are unsigned, so
        // 310 against 300 must be settled by comparison and not by subtracting.
        const auto plan =
            SupporterUpgradeMenu::PlanOneKey(c.exp, c.target, c.small, c.middle, c.large);
        EXPECT_EQ(plan.send, c.send) << c.what;
        EXPECT_EQ(plan.smallPotions, c.asked) << c.what;
    }
}

TEST_F(SupporterUpgradeTest, TheHeroRankHintShowsOnlyAtHeroRankTwoWithTheCapsApart) {
    auto sd = OwnAt(1001, 3, 0);  // evolution cap rank 9
    UserData& user = UserData::Instance();
    // Stage caps 10, 5 and 5 for hero ranks 1 to 3.
    Tables.Load<Config::PromotionConfigTable>(R"({"Contents": {
      "1": {"Param": [{"BestRank": 3, "MaxSupporterRank": 10}, {"BestRank": 5, "MaxSupporterRank": 10}]},
      "2": {"Param": [{"BestRank": 3, "MaxSupporterRank": 5}, {"BestRank": 5, "MaxSupporterRank": 5}]},
      "3": {"Param": [{"BestRank": 3, "MaxSupporterRank": 5}, {"BestRank": 5, "MaxSupporterRank": 5}]}}})");
    struct Case {
        std::uint32_t heroRank;
        std::int32_t hint;
    } cases[] = {
        {1, SupporterUpgradeMenu::kRankFullHintId},  // the caps agree (9)
        {2, SupporterUpgradeMenu::kHeroRankHintId},  // 5 against 9 at hero rank 2
        {3, SupporterUpgradeMenu::kRankFullHintId},  // apart, but not hero rank 2
    };
    for (const Case& c : cases) {
        user.Level()->SetValue(c.heroRank);
        SupporterUpgradeMenu* panel = Panel(sd);
        EXPECT_EQ(panel->FullExpHint(), UI::TranslationManager::GetTransResultById(c.hint))
            << c.heroRank;
        // Each case gets a fresh panel, built after the hero rank is set, and removes it before
        // the next one.
        platform::GameObject::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(SupporterUpgradeTest, TheUnlockConditionNeedsThePlayersOwnSupporterPastTheLevelOrAtItsRank) {
    auto owned = OwnAt(1001, 3, 0);
    // A level above the required one is enough by itself: level 3 passes for level 2 although rank
    // 1 is far from 100. At exactly the required level the rank decides as well.
    EXPECT_TRUE(SupporterUnlockCondition::Meets(owned.get(), 2, 100));  // level 3, rank 1
    owned->Level()->SetValue(2);
    EXPECT_FALSE(SupporterUnlockCondition::Meets(owned.get(), 2, 100));  // rank 1 < 100
    auto card = platform::GameObject::Create("Condition", Cards);
    platform::GameObject::Create("LevelAndRank", card)->AddComponent<platform::ui::UiLabel>();
    auto* condition = card->AddComponent<SupporterUnlockCondition>();
    // The first colour is for an unmet condition and the second for a met one, as the red and
    // white checks below show.
    condition->Init({1, 0, 0, 1}, {1, 1, 1, 1});
    EXPECT_TRUE(condition->SetDescription(1001, 2, 1));
    EXPECT_EQ(condition->LevelAndRank->GetColor(), (platform::Color{1, 1, 1, 1}));
    // Level 1 and rank 0 ask for almost nothing, so the failure comes from the player not owning
    // 1003.
    EXPECT_FALSE(condition->SetDescription(1003, 1, 0));  // not owned
    EXPECT_EQ(condition->LevelAndRank->GetColor(), (platform::Color{1, 0, 0, 1}));
}

// ---- Evolution panel ----

class SupporterEvolveTest : public DetailFixture {
protected:
    // The base set-up goes first so that this small table is the one in force. It holds a row for
    // 1001 alone, which the test of a failing look-up relies on.
    void SetUp() override {
        DetailFixture::SetUp();
        // Supporter 1001: caps 3, 6, 9 for levels 1 to 3; level 3 costs three items.
        Tables.Load<Config::SupportEvolveTable>(R"({"Contents": {"1001": {"Param": [
          {"Rank": 3, "Cost": [{"Item": 100001, "Num": 100}]},
          {"Rank": 6, "Cost": [{"Item": 100001, "Num": 300}, {"Item": 100002, "Num": 1},
                               {"Item": 103001, "Num": 2}]},
          {"Rank": 9, "Cost": [{"Item": 100001, "Num": 600}]}]}}})");
    }
    // Unlike the potion panel, this one shows its state as soon as it is bound, so no frames are
    // stepped before it is read.
    SupporterEvolveMenu* Panel(const std::shared_ptr<Data::SupporterData>& sd) {
        SupporterEvolveMenu* panel = SupporterDetailLayouts::AddEvolvePanel(Cards, "Evolve");
        panel->Init(sd);
        return panel;
    }
    static std::vector<bool> CellsShown(SupporterEvolveMenu* panel) {
        std::vector<bool> shown;
        for (const auto& cell : panel->_itemsBox)
            shown.push_back(cell->GetGameObject()->ActiveSelf());
        return shown;
    }
};

TEST_F(SupporterEvolveTest, TheButtonOpensOnceTheRankReachesTheCapOfALevelBelowTheHighest) {
    auto sd = OwnAt(1001, 2, 0);  // rank 1, cap 6
    SupporterEvolveMenu* panel = Panel(sd);
    EXPECT_FALSE(panel->_btnEvolve->IsEnabled());
    EXPECT_EQ(Text(panel->GetGameObject(), "Normal/RankUp"),
              UI::TranslationManager::FormatById(SupporterEvolveMenu::kCapLineTextId, 6, 9));
    // The row of level 2 holds its cap of 6 together with the three items paid to reach level 3.
    // Three of the five cells are therefore shown and the rest hidden.
    EXPECT_EQ(CellsShown(panel), (std::vector<bool>{true, true, true, false, false}));
    // The owned supporter's rank follows its exp, so this write lifts it to rank 6 and the panel's
    // reaction enables the button without a new Init.
    sd->Exp()->SetValue(SupportUpgradeTable::Instance()->GetNeededExpByRank(3, 6));
    EXPECT_TRUE(panel->_btnEvolve->IsEnabled());
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    sd->Level()->SetValue(4);  // the highest level this player may reach
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
}

TEST_F(SupporterEvolveTest, TheResultShowsBothCapsAndTheSkillTheNewLevelUnlocked) {
    struct Case {
        const char* what;
        std::uint32_t level, rank;
        std::uint32_t skill;  // 0: the cell is hidden
    } cases[] = {
        {"2 to 3 at rank 120: the passive", 3, 120, 5002},
        {"2 to 3 at rank 119: none", 3, 119, 0},
        {"1 to 2 at rank 60: the first captain skill", 2, 60, 5101},
        {"1 to 2 at rank 59: none", 2, 59, 0},
    };
    for (const Case& c : cases) {
        // A display record: its rank is set, not followed from the exp.
        auto sd = std::make_shared<Data::SupporterData>();
        sd->SetID(1001);
        sd->Level()->SetValue(c.level);
        sd->Rank()->SetValue(c.rank);
        SupporterEvolveMenu* panel = Panel(sd);
        // The recorded skills are keyed by cell object. Clearing them keeps an entry from an
        // earlier, destroyed cell from being taken for this case's.
        skills.clear();
        panel->ShowAfterEvolve();
        platform::GameObject* root = panel->GetGameObject();
        EXPECT_FALSE(Active(root, "Normal")) << c.what;
        EXPECT_TRUE(Active(root, "Result")) << c.what;
        platform::GameObject* cell = root->Find("Result/UnlockedSkill");
        EXPECT_EQ(cell->ActiveSelf(), c.skill != 0) << c.what;
        if (c.skill != 0) {
            EXPECT_EQ(skills[cell].id, c.skill) << c.what;
        }
        // The record already carries the new level, so the cap before is that of the level below:
        // level 2 gives 6 and level 3 gives 9.
        if (c.level == 3) {
            EXPECT_EQ(Text(root, "Result/RankBefore"), "Lv.6") << c.what;
            EXPECT_EQ(Text(root, "Result/RankAfter"), "Lv.9") << c.what;
        }
        panel->HideAfterUpgrade();
        EXPECT_TRUE(Active(root, "Normal")) << c.what;
        EXPECT_FALSE(Active(root, "Result")) << c.what;
        platform::GameObject::DestroyImmediate(root);
    }
}

TEST_F(SupporterEvolveTest, EvolvingToTheHighestLevelHidesThePanelBeforeTheResultShows) {
    auto sd = OwnAt(1001, 3, SupportUpgradeTable::Instance()->GetNeededExpByRank(3, 9));
    SupporterEvolveMenu* panel = Panel(sd);
    ASSERT_TRUE(panel->_btnEvolve->IsEnabled());
    sd->Level()->SetValue(4);  // the reply's write comes before the result
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    panel->ShowAfterEvolve();
    // The result view is switched on inside a panel that stays hidden. Active reads the child's
    // own flag, which is why it can be true here.
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Active(panel->GetGameObject(), "Result"));
}

TEST_F(SupporterEvolveTest, ALookUpThatThrowsInAReactionIsLogged) {
    auto sd = OwnAt(1003, 1, 0);  // no evolution row for 1003 here
    Panel(sd);
    EXPECT_TRUE(Logged("supporter evolution"));
    // Binding has already logged one error, so the count is taken now to show that the exp write
    // adds another. It also proves that the reaction stays subscribed after it has thrown.
    const std::size_t errors = Errors.size();
    sd->Exp()->SetValue(500);  // a later rank change is caught the same way
    EXPECT_GT(Errors.size(), errors);
}

}  // namespace
}  // namespace Orvex::Supporters::test
