// The trial menu drawn from the player's trial code, attempts and tickets: the chest marks by
// progress, the sweep button and list following the code (a code with chests gives the sweep back),
// the monster skills replaced with each code and the no-skill label, and the attempt counter with
// its add button, and the battle button's way through the loadout chooser.
#include <gtest/gtest.h>

#include <iostream>

#include "features/progression/hub/HubFixture.h"
#include "data/core/ConfigsExtensions.h"
#include "data/hero/SkillTable.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/TrialConfigTable.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/HeroLayouts.h"
#include "features/modes/trial/TrialMenuLogic.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"

namespace Orvex::Trial::Test {
namespace {

using Data::UserData;
using Hub::Test::HubFixture;
using Trials = Config::TrialConfigTable;

// Trial 1: floor 1's monsters have no extra skill, floor 2's two.
constexpr const char* kTrialMenuTrials = R"({"Contents": {"1": {"Map": 6, "MapName": "trial_1",
  "Param": [
   {"Difficulty": 1, "PlayerLv": [{"Level": 1, "ChestType": 11,
     "Monsters": [{"MonsterRank": 1, "MonsterExtraSkill": [0], "MonsterSum": 4}]}]},
   {"Difficulty": 2, "PlayerLv": [{"Level": 1, "ChestType": 12,
     "Monsters": [{"MonsterRank": 1, "MonsterExtraSkill": [501, 0, 502], "MonsterSum": 4}]}]}]}}})";

class TrialMenuTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        tables.Load<Trials>(kTrialMenuTrials);
        tables.LoadSample<Config::ChestConfigTable>();
        tables.LoadSample<Config::SkillTable>();
        tables.LoadSample<Config::MapStyleConfigTable>();
        UserData::Instance().Level()->SetValue(1);
        UserData::Instance().TrialChance()->SetValue(2);
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& e : Errors)
                std::cerr << "error: " << e << "\n";
        }
        HubFixture::TearDown();
    }
    TrialMenuLogic* OpenAt(std::int32_t code) {
        UserData::Instance().Trial()->SetValue(code);
        return Open<TrialMenuLogic>(TrialMenuLogic::MenuName);
    }
    static bool White(const platform::ui::UiSprite* mark) {
        return mark->GetColor().r == 1.0f && mark->GetColor().g == 1.0f;
    }
    static int Shown(const platform::GameObject* grid) {
        int n = 0;
        for (const auto* cell : grid->GetTransform()->Children())
            n += cell->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(TrialMenuTest, TheChestMarksTurnWhiteAtThirtySixtyAndAHundredPercent) {
    struct Case {
        std::int32_t progress;
        std::vector<bool> white;
    };
    const Case cases[] = {{29, {false, false, false}},
                          {30, {true, false, false}},
                          {60, {true, true, false}},
                          {100, {true, true, true}}};
    auto* menu = OpenAt(Trials::GetSaveCode(1, 1, 0));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->_boxes.size(), 3u);
    for (const auto& c : cases) {
        UserData::Instance().Trial()->SetValue(Trials::GetSaveCode(1, 1, c.progress));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(White(menu->_boxes[i]), c.white[i]) << c.progress << "% mark " << i;
        EXPECT_EQ(menu->_progressLabel->Text(), std::to_string(c.progress) + "%");
    }
}

TEST_F(TrialMenuTest, TheSweepFollowsTheCodeAndTheSkillsAreReplaced) {
    // Floor 1 at 60 % gives chests; below 30 % on the first floor it gives none.
    auto* menu = OpenAt(Trials::GetSaveCode(1, 1, 60));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->_btnFarm->IsEnabled());
    const int listed = Shown(menu->GridReward);
    EXPECT_GT(listed, 0);
    EXPECT_TRUE(menu->noSkillLable->ActiveSelf());

    UserData::Instance().Trial()->SetValue(Trials::GetSaveCode(1, 1, 10));
    EXPECT_FALSE(menu->_btnFarm->IsEnabled());
    EXPECT_EQ(Shown(menu->GridReward), listed);  // the list keeps what it showed

    // Floor 2 has chests again: the sweep comes back, its two skills replace floor 1's none.
    UserData::Instance().Trial()->SetValue(Trials::GetSaveCode(1, 2, 0));
    platform::ui::UiDriver::Step(2);
    EXPECT_TRUE(menu->_btnFarm->IsEnabled());
    EXPECT_EQ(Shown(menu->GridSkill), 2);
    EXPECT_FALSE(menu->noSkillLable->ActiveSelf());
    UserData::Instance().Trial()->SetValue(Trials::GetSaveCode(1, 2, 30));
    platform::ui::UiDriver::Step(2);
    EXPECT_EQ(static_cast<int>(menu->GridSkill->GetTransform()->Children().size()), 2);
}

TEST_F(TrialMenuTest, TheCounterShowsAttemptsOrTicketsAndTheAddButtonWhenNeitherIsLeft) {
    auto* menu = OpenAt(Trials::GetSaveCode(1, 1, 0));
    ASSERT_NE(menu, nullptr);
    auto& user = UserData::Instance();
    EXPECT_EQ(menu->_ticketCount->Text(), "2/3");
    EXPECT_FALSE(menu->BtnAddKey->GetGameObject()->ActiveSelf());
    user.TrialChance()->SetValue(0);
    EXPECT_EQ(menu->_ticketCount->Text(), "0/3");
    EXPECT_TRUE(menu->BtnAddKey->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(TrialMenuLogic::NothingToPayWith());
    user.GetItemSafely(Config::ConfigsExtensions::TRIAL_TICKET_ID)->Count()->SetValue(3);
    EXPECT_EQ(menu->_ticketCount->Text(), "3");
    EXPECT_FALSE(menu->BtnAddKey->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(TrialMenuLogic::NothingToPayWith());
}

// The chooser opens on the remembered trial loadout, chosen and not only ticked, so a confirm enters
// with it; the trial is entered only once a loadout is confirmed.
TEST_F(TrialMenuTest, TheBattleGoesThroughTheChooserFromTheRememberedLoadout) {
    Hero::HeroLayouts::RegisterAll();
    SignIn([](Data::CharacterDataProto& r) {
        for (std::uint32_t id = 1; id <= 3; ++id)
            r.add_battleconfig()->set_id(id);
    });
    UserData::Instance().Level()->SetValue(1);
    UserData::Instance().TrialChance()->SetValue(2);
    UserData::Instance().BattleCfgMystery()->SetValue(2);
    auto* menu = OpenAt(Trials::GetSaveCode(1, 1, 0));
    ASSERT_NE(menu, nullptr);
    menu->BtnBattle->OnClick();
    Hero::ConfigSelectMenu* chooser = nullptr;
    ASSERT_TRUE(Arrived([&] {
        return (chooser =
                    UI::GlobalMenuUIGroupManager::Instance()->getMenu<Hero::ConfigSelectMenu>()) !=
               nullptr;
    }));
    platform::ui::UiDriver::Step(3);
    const auto entries = [&] {
        int n = 0;
        for (const auto& r : server.Requests())
            n += r.Path.ends_with("/Trial/EnterTrial") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(entries(), 0) << "nothing is entered before a loadout is chosen";
    EXPECT_EQ(chooser->SelectId(), 2u);
    chooser->ClickConfirm();
    ASSERT_TRUE(Arrived([&] { return entries() == 1; }));
}

}  // namespace
}  // namespace Orvex::Trial::Test
