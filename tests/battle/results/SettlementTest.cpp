// The settlement screen: the centred reward row, the reveal timing of items and cards, the controls
// by type (tap, sweep, confirm in town or battle, failure jump), the record opened from it, the
// trial chests before the counting rewards, the reuse of the screen and its bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "ResultScreensFixture.h"
#include "battle/results/DetailDataMenu.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/TrialConfigTable.h"
#include "platform/engine/Animator.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"

namespace Orvex::Data::test {
namespace {

using Type = SettlementType;

class SettlementTest : public ResultScreensFixture {
protected:
    void SetUp() override {
        ResultScreensFixture::SetUp();
        // The screens a settlement's confirm returns to.
        ORVEX_MENU("MonsterFestival", TestMenu);
        ORVEX_MENU("RaidMenu", TestMenu);
        ORVEX_MENU("Town", TestMenu);
        ORVEX_MENU("MainMenu", UI::test::TestMainMenu);
    }
    // The town view is off while a battle shows.
    void InBattle() { Main->GroupRoot->GetGameObject()->SetActive(false); }
    static Counts Items(int n) {
        const std::uint32_t ids[] = {100001, 100002, 100003, 100007, 100008};
        Counts items;
        for (int i = 0; i < n; ++i)
            items.emplace_back(ids[i], 10 * (i + 1));
        return items;
    }
};

TEST_F(SettlementTest, RowsOfOneToThreeCellsAreCentredAndLogged) {
    struct Case {
        int n;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{3, {-135, 0, 135}}, Case{2, {-67.5f, 67.5f}}, Case{1, {0}}}) {
        SettlementMenuLogic* screen = Settle({Type::FloorBoss, Items(c.n)});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ShownCells(*screen), c.xs) << c.n;
        EXPECT_TRUE(LogHas("settlement opened FloorBoss " + std::to_string(c.n) + ".000")) << c.n;
        screen->Trigger->OnClick();  // a tap closes the floor boss's screen
        EXPECT_TRUE(screen->IsUnpoped());
        Step(2);
    }
    EXPECT_TRUE(LogHas("settlement closed FloorBoss"));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// The flow's seam opens the screen with the server's rewards; the routine ends once the screen has
// closed itself 3 s after its opening ended.
TEST_F(SettlementTest, TheFloorBossSeamWaitsForTheAutomaticClose) {
    bool ended = false;
    auto run = [&ended]() -> platform::Routine {
        platform::Routine settle =
            BattleResultTargets::Current().FloorBossSettlement({{100001, 300}, {100003, 2}});
        co_await std::move(settle);
        ended = true;
    };
    Base->StartCoroutine(run());
    SettlementMenuLogic* screen = nullptr;
    for (int i = 0; i < 60 && !(screen = Global->getMenu<SettlementMenuLogic>()); ++i)
        Step();
    ASSERT_NE(screen, nullptr);
    StepSeconds(0.5f + 0.5f + 0.2f + 0.1f);  // both cells revealed, the timer running
    EXPECT_EQ(ShownCells(*screen), (std::vector<float>{-67.5f, 67.5f}));
    EXPECT_TRUE(Shown(screen->ContinueLabel));
    EXPECT_FALSE(Shown(screen->btnConfirm));
    StepSeconds(2.5f);
    EXPECT_FALSE(ended);
    StepSeconds(0.7f);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(screen->IsUnpoped());
}

// Two items and a supporter: three slots, the items after the first wait, the card in the last
// slot with no second wait; a supporter alone waits first. The card seam is not installed here, so
// the card is hidden and the seam named.
TEST_F(SettlementTest, ActivityItemsThenSupporterCard) {
    SettlementMenuLogic::MixedRewards mixed{std::pair<std::uint32_t, std::int64_t>(100001, 5),
                                            std::pair<std::uint32_t, std::int64_t>(100002, 6)};
    SupporterProto supporter;
    supporter.set_id(1001);
    mixed.emplace_back(supporter);
    SettlementMenuLogic* screen = nullptr;
    Global->popMenu<SettlementMenuLogic>(SettlementMenuLogic::VictoryMenuName,
                                         [&](SettlementMenuLogic* m) { screen = m; }, true,
                                         {Type::Activity, mixed});
    Step(2);
    screen = Global->getMenu<SettlementMenuLogic>();
    ASSERT_NE(screen, nullptr);
    StepSeconds(0.4f);
    EXPECT_TRUE(ShownCells(*screen).empty());  // the first 0.5 s wait
    StepSeconds(0.8f);                         // items at 0.5 s and 0.6 s, the card at 0.7 s
    EXPECT_EQ(ShownCells(*screen), (std::vector<float>{-135, 0}));
    EXPECT_FLOAT_EQ(X(screen->Supporters[0]), 135);
    EXPECT_EQ(screen->BoxAvailable(), 3);
    EXPECT_TRUE(Logged("card seam not installed: ShowSupporter"));

    // Closed with the confirm (the town view shows): only the supporter, waited for.
    screen->btnConfirm->OnClick();
    Step(2);
    screen = Settle({Type::Activity, SettlementMenuLogic::MixedRewards{supporter}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RewardCount(), 1);
    EXPECT_FLOAT_EQ(X(screen->Supporters[0]), 0);
    EXPECT_TRUE(ShownCells(*screen).empty());
}

TEST_F(SettlementTest, TowerRebirthShowsOneFractionalCellAndATapCloses) {
    InBattle();
    SettlementMenuLogic* screen =
        Settle({Type::TowerRebirth, SettlementMenuLogic::ItemAmounts{{100012, 2.5}}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownCells(*screen), std::vector<float>{0});
    EXPECT_TRUE(Shown(screen->TowerRebirthBg));
    EXPECT_FALSE(Shown(screen->PlayMethodCommon));
    // Its frame says what it shows, above the cell of the cores gained (an empty frame before).
    const auto bottom = [](const platform::GameObject* go) {
        const auto corners = go->GetComponent<platform::ui::UiWidget>()->WorldCorners();
        float y = corners[0].y;
        for (const auto& p : corners)
            y = std::min(y, p.y);
        return y;
    };
    const auto top = [](const platform::GameObject* go) {
        const auto corners = go->GetComponent<platform::ui::UiWidget>()->WorldCorners();
        float y = corners[0].y;
        for (const auto& p : corners)
            y = std::max(y, p.y);
        return y;
    };
    platform::GameObject* heading = screen->TowerRebirthBg->Find("Title");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetComponent<platform::ui::UiLabel>()->Text(), "重生成功");
    EXPECT_GT(bottom(heading), top(screen->GetGameObject()->Find("Rewards/Reward0")));
    screen->Trigger->OnClick();
    Step(2);
    EXPECT_TRUE(screen->IsUnpoped());
    EXPECT_FALSE(Main->GroupRoot->GetGameObject()->ActiveSelf());  // no return to the town
}

TEST_F(SettlementTest, SweepResultsHideTheButtonsAndATapConfirms) {
    const std::vector<Param> sweeps = {
        {Type::MonsterFestival, Items(1), true},
        {Type::Trial, std::int32_t{0}, true},
        {Type::Trial, std::int32_t{0}, SettlementMenuLogic::TrialRewards{}, true},
    };
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
        SettlementMenuLogic* screen = Settle(sweeps[i]);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Shown(screen->btnConfirm)) << i;
        EXPECT_FALSE(Shown(screen->btnContinue)) << i;
        EXPECT_FALSE(Shown(screen->btnDetail)) << i;
        EXPECT_TRUE(Shown(screen->Trigger)) << i;
        screen->Trigger->OnClick();  // the town view shows: the confirm only closes
        Step(2);
        EXPECT_TRUE(screen->IsUnpoped()) << i;
        EXPECT_EQ(Main->getMenu("MonsterFestival"), nullptr) << i;
    }
    // Without the flag the buttons stay.
    SettlementMenuLogic* screen = Settle({Type::MonsterFestival, Items(1), false});
    EXPECT_TRUE(Shown(screen->btnConfirm));
    EXPECT_FALSE(Shown(screen->Trigger));
}

TEST_F(SettlementTest, ConfirmDuringABattleReturnsToTheModesMenu) {
    InBattle();
    SettlementMenuLogic* screen = Settle({Type::MonsterFestival, Items(2)});
    ASSERT_NE(screen, nullptr);
    screen->btnConfirm->OnClick();
    Step(3);
    EXPECT_TRUE(screen->IsUnpoped());
    EXPECT_NE(Main->getMenu("MonsterFestival"), nullptr);
}

TEST_F(SettlementTest, FailureScreenPlaysLoseAndOffersTheJump) {
    SettlementMenuLogic* lost = Settle({Type::RaidSolo}, false);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->ResultSound(), Flint::AudioManager::SoundType::lose);
    EXPECT_TRUE(Shown(lost->btnJump));
    EXPECT_TRUE(ShownCells(*lost).empty());
    lost->btnConfirm->OnClick();
    Step(2);
    SettlementMenuLogic* won = Settle({Type::RaidSolo, Items(1)});
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->ResultSound(), Flint::AudioManager::SoundType::win);
    EXPECT_FALSE(Shown(won->btnJump));
}

// The record keeps the menus hidden at the opening hidden; its return brings them back and, for a
// world boss, opens the main menu.
TEST_F(SettlementTest, RecordFromAWorldBossKeepsTheOtherMenusHidden) {
    TestMenu* town = Open(Main, "Town");
    ASSERT_NE(town, nullptr);
    SettlementMenuLogic* screen = Settle({Type::WorldBoss, 1000.0f});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(town->GetGameObject()->ActiveSelf());
    screen->btnDetail->OnClick();
    Step(5);
    EXPECT_TRUE(screen->IsUnpoped());
    auto* record = Global->getMenu<DetailDataMenu>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->MenuType(), Type::WorldBoss);
    EXPECT_FALSE(town->GetGameObject()->ActiveSelf());
    const platform::WeakRef<DetailDataMenu> held = record;
    record->btnReturn->OnClick();
    Step(3);
    EXPECT_TRUE(!held || held->IsUnpoped());  // a closed record is destroyed
    // The return opens the town's menu again (a new one: the old object is gone).
    auto* reopened = Main->getMenu("MainMenu");
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->GetGameObject()->ActiveSelf());
}

// The trial's rewards count up only once the last chest's opening has played; without chests they
// start at once.
TEST_F(SettlementTest, TrialRewardsCountAfterTheLastChest) {
    Tables.LoadSample<Config::TrialConfigTable>();
    Tables.LoadSample<Config::ChestConfigTable>();
    UserData::Instance().Level()->SetValue(1);
    const std::int32_t code = Config::TrialConfigTable::GetSaveCode(1, 1, 100);
    const auto chests = Config::TrialConfigTable::Instance()->GetChests(code, 1);
    ASSERT_FALSE(chests.empty());
    std::int32_t total = 0;
    for (const auto& c : chests)
        total += c.second;
    const SettlementMenuLogic::TrialRewards rewards{{100001, 500}, {100003, 3}};

    SettlementMenuLogic* screen = nullptr;
    Global->popMenu<SettlementMenuLogic>(SettlementMenuLogic::VictoryMenuName, {}, true,
                                         {Type::Trial, code, rewards});
    Step(3);
    screen = Global->getMenu<SettlementMenuLogic>();
    ASSERT_NE(screen, nullptr);
    auto* last =
        screen->Chests[static_cast<std::size_t>(total - 1)]->GetComponent<platform::Animator>();
    EXPECT_TRUE(Shown(screen->Chests[static_cast<std::size_t>(total - 1)]));
    EXPECT_LT(last->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(screen->TrialRewardCells[0]->Count->Text(), "x0");
    StepSeconds(0.6f);  // the chest's half-second opening has played
    StepSeconds(0.5f);
    EXPECT_EQ(screen->TrialRewardCells[0]->Count->Text(), "x500");
    EXPECT_EQ(screen->TrialRewardCells[1]->Count->Text(), "x3");
}

TEST_F(SettlementTest, AReopenedScreenStartsClean) {
    SettlementMenuLogic* first = Settle({Type::FloorBoss, Items(3)});
    ASSERT_NE(first, nullptr);
    first->Trigger->OnClick();
    Step(2);
    SettlementMenuLogic* second = Settle({Type::Encounter});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(ShownCells(*second).empty());
    EXPECT_EQ(second->BoxAvailable(), 0);
    EXPECT_EQ(second->RewardCount(), 0);
    EXPECT_FALSE(Shown(second->Itembg));
    EXPECT_EQ(second->MenuType(), Type::Encounter);
}

TEST_F(SettlementTest, HunterPairsAreRevealed) {
    SettlementMenuLogic* screen =
        Settle({Type::Hunter, SettlementMenuLogic::HunterCounts{{100001, 7}, {100003, 1}}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ShownCells(*screen), (std::vector<float>{-67.5f, 67.5f}));
    EXPECT_TRUE(Shown(screen->Trial));
}

TEST_F(SettlementTest, GuildBossDamageInTheFloatingBar) {
    SettlementMenuLogic* screen = Settle({Type::GuildBoss, 1234.6f});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(screen->_floatingBar));
    EXPECT_TRUE(Shown(screen->PlayMethodCommon));
    EXPECT_EQ(screen->_floatingBarContent->Text(), "1235");
    EXPECT_FALSE(Shown(screen->_floatingBarLabel));
    EXPECT_TRUE(Shown(screen->_floatingBarTitle));
    EXPECT_TRUE(Shown(screen->btnDetail));
    EXPECT_TRUE(ShownCells(*screen).empty());
}

// The common panel frames what an opening reveals in it; an opening that reveals nothing there (a
// raid or encounter won, a fight that paid nothing) shows its heading in a band, not an empty frame.
// The screen is reused, so each opening lays the panel again.
TEST_F(SettlementTest, TheCommonPanelFramesRewardsAndBandsAHeadingAlone) {
    struct Case {
        const char* what;
        Param param;
        bool frame;
    };
    const Case cases[] = {
        {"raid won", {Type::Raid}, false},
        {"floor boss paid", {Type::FloorBoss, Items(2)}, true},
        {"encounter won", {Type::Encounter}, false},
        {"festival paid nothing", {Type::MonsterFestival, Counts{}}, false},
        {"guild boss damage", {Type::GuildBoss, 10.0f}, true},
    };
    for (const Case& c : cases) {
        SettlementMenuLogic* screen = Settle(c.param);
        ASSERT_NE(screen, nullptr) << c.what;
        ASSERT_TRUE(Shown(screen->PlayMethodCommon)) << c.what;
        const int height =
            screen->PlayMethodCommon->GetComponent<platform::ui::UiWidget>()->Height();
        EXPECT_EQ(height == SettlementMenuLogic::CommonBandHeight, !c.frame)
            << c.what << ": " << height;
        // The heading stays inside the panel, whichever its height.
        auto* title =
            screen->PlayMethodCommon->Find("Title")->GetComponent<platform::ui::UiLabel>();
        const float y = title->GetGameObject()->GetTransform()->LocalPosition().y;
        EXPECT_LE(std::abs(y) + static_cast<float>(title->Height()) / 2,
                  static_cast<float>(height) / 2)
            << c.what;
        // And it meets no other text the opening shows (the guild boss's damage lines).
        const auto box = [](const platform::ui::UiWidget& w) {
            const auto corners = w.WorldCorners();
            std::array<float, 4> b{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
            for (const auto& p : corners)
                b = {std::min(b[0], p.x), std::max(b[1], p.x), std::min(b[2], p.y),
                     std::max(b[3], p.y)};
            return b;
        };
        const auto heading = box(*title);
        for (auto* label :
             screen->GetGameObject()->GetComponentsInChildren<platform::ui::UiLabel>()) {
            if (label == title || label->Text().empty())
                continue;
            const auto other = box(*label);
            EXPECT_FALSE(heading[0] < other[1] && other[0] < heading[1] && heading[2] < other[3] &&
                         other[2] < heading[3])
                << c.what << ": " << label->GetGameObject()->Name();
        }
        screen->unpopMe();
        Step(2);
    }
}

// What an opening reveals draws over every panel and the strip behind it (the trial's chests, made
// under holders of their own, drew hidden under its panel).
TEST_F(SettlementTest, RevealedPartsDrawOverThePanels) {
    SettlementMenuLogic* screen = Settle({Type::FloorBoss, Items(1)});
    ASSERT_NE(screen, nullptr);
    platform::GameObject* root = screen->GetGameObject();
    int back = 0;
    for (const char* panel :
         {"PlayMethodCommon", "Duel", "Trial", "BranchTask", "TowerRebirthBg", "Itembg"})
        back = std::max(back, root->Find(panel)->GetComponent<platform::ui::UiWidget>()->Depth());
    for (const char* holder : {"Rewards", "Chests", "WorldBoss", "FloatingBar"}) {
        const auto widgets =
            root->Find(holder)->GetComponentsInChildren<platform::ui::UiWidget>(true);
        EXPECT_FALSE(widgets.empty()) << holder;
        for (const auto* widget : widgets)
            EXPECT_GT(widget->Depth(), back) << holder << "/" << widget->GetGameObject()->Name();
    }
}

TEST_F(SettlementTest, BadParametersAreLoggedOrSkipped) {
    SettlementMenuLogic* screen = Settle({Type::Raid});
    ASSERT_NE(screen, nullptr);
    screen->Trigger->OnClick();  // a raid's tap returns to its menu
    Step(2);
    EXPECT_NE(Main->getMenu("RaidMenu"), nullptr);

    // A first parameter that is no type keeps the previous one; an unlisted kind reveals nothing.
    screen = Settle(
        {std::string("FloorBoss"), std::vector<std::pair<std::uint32_t, float>>{{100001, 1.0f}}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->MenuType(), Type::Raid);
    EXPECT_TRUE(ShownCells(*screen).empty());
    ASSERT_FALSE(Errors.empty());
    EXPECT_NE(Errors.back().find("no settlement type"), std::string::npos);
}

}  // namespace
}  // namespace Orvex::Data::test
