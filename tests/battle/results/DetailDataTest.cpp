// The battle record: rows by damage dealt on every tab, side totals (cut on the damage-taken tab as
// the record shows them), skills of heroes and supporters (runes shown as their skills), the
// opponent's side in a duel, tabs built once, the strips, and where the return goes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ResultScreensFixture.h"
#include "battle/flow/GameManager.h"
#include "battle/results/DetailDataMenu.h"
#include "data/gear/SupportTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiWidget.h"
#include "state/model/SkillData.h"
#include "state/records/SupporterData.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Data::test {
namespace {

// Tests fill the battle records and the supporters first and then open the menu, whose rows are
// read back by name and path. As the skill seam only records, the boxes are checked by the calls
// made for them.
class DetailDataTest : public ResultScreensFixture {
protected:
    void SetUp() override {
        ResultScreensFixture::SetUp();
        // Supporter 1003 has 0 for both skills, for the case of a supporter without a passive
        // skill.
        Tables.Load<Config::SupportTable>(R"({"Contents": {
            "1001": {"RealName": "A", "Ani": "a", "Skill": {"ActiveSkill": 5007, "PassiveSkill": 5002}},
            "1002": {"RealName": "B", "Ani": "b", "Skill": {"ActiveSkill": 5004, "PassiveSkill": 5002}},
            "1003": {"RealName": "C", "Ani": "c", "Skill": {"ActiveSkill": 0, "PassiveSkill": 0}},
            "1004": {"RealName": "D", "Ani": "d", "Skill": {"ActiveSkill": 5001, "PassiveSkill": 5002}},
            "1005": {"RealName": "E", "Ani": "e", "Skill": {"ActiveSkill": 5001, "PassiveSkill": 5002}}}})");
        Tables.LoadSample<Config::RuneUnlockTable>();
        game = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // With a length of 10 s the rate is a tenth of the damage. A test that needs another
        // length sets it before opening the menu.
        game->BattleInfoRecordTime = 10;
        UserData::Instance().ID()->SetValue(42);
        UI::CardSeams::Current().ShowSkill = [this](platform::GameObject* box, std::uint32_t id,
                                                    std::int32_t level) {
            skills[box].emplace_back(id, level);
        };
    }

    // The field names mislead: TakeHurtNormal holds the damage dealt, Hurted the damage taken and
    // TakedRestoreHp the healing.
    static BattleInfo Dealt(float dealt, float taken = 0, float healed = 0) {
        BattleInfo info;
        info.TakeHurtNormal = dealt;
        info.Hurted = taken;
        info.TakedRestoreHp = healed;
        return info;
    }
    // The side's model owning these supporters, and its record.
    static void Own(UserData& model, std::initializer_list<std::uint32_t> ids) {
        for (std::uint32_t id : ids) {
            auto s = std::make_shared<SupporterData>();
            s->SetID(id);
            s->SkillLevel()->SetValue(3);
            model.Supporters()->Add(s);
        }
    }
    // Indexing by player id gives the entry to fill. A test that wants a player without a record
    // must not call this for that id.
    PlayerBattleInfo& Record(std::uint32_t player) { return game->_allBattleInfo[player]; }

    // Opens the record for the given kind of battle and allows four steps for it to come up. The
    // menu can be null, so tests assert on it before use.
    DetailDataMenu* OpenRecordOf(SettlementType type) {
        Global->popMenu<DetailDataMenu>(DetailDataMenu::MenuName, {}, true, {type});
        Step(4);
        return Global->getMenu<DetailDataMenu>();
    }
    // Rows are named after the id of their player or supporter, so the names give both the choice
    // and the order of the rows.
    static std::vector<std::string> Names(const DetailDataMenu& record, int tab) {
        std::vector<std::string> names;
        for (platform::GameObject* row : record.Rows(tab))
            names.push_back(row->Name());
        return names;
    }
    static std::string Text(platform::GameObject* row, const char* path) {
        auto* label = row->Find(path)->GetComponent<platform::ui::UiLabel>();
        return label->Text();
    }
    static float Bar(platform::GameObject* row) {
        return row->Find("progress")->GetComponent<platform::ui::UiProgressBar>()->Value();
    }

    GameManager* game = nullptr;
    std::map<platform::GameObject*, std::vector<std::pair<std::uint32_t, std::int32_t>>> skills;
};

// Five supporters compete for three rows. By damage 1002 and 1004 (40 each) and 1005 (30) stay,
// while 1001 (10) and 1003 (5) get no row but still count in the totals.
TEST_F(DetailDataTest, FiveSupportersGiveThreeRowsByDamageOnEveryTab) {
    auto& user = UserData::Instance();
    user.Name()->SetValue(std::string("[ff0000]Me[-]"));  // shown as written, never as markup
    Own(user, {1001, 1002, 1003, 1004, 1005});
    auto& mine = Record(42);
    mine.PlayerInfo = Dealt(100, 5, 1);
    // 1002 and 1004 deal the same: the record's order keeps 1002 first.
    mine.SupportInfo = std::map<std::uint32_t, BattleInfo>{{1001, Dealt(10, 50, 9)},
                                                           {1002, Dealt(40, 1, 1)},
                                                           {1003, Dealt(5, 70, 2)},
                                                           {1004, Dealt(40, 2, 3)},
                                                           {1005, Dealt(30, 3, 4)}};
    DetailDataMenu* record = OpenRecordOf(SettlementType::FloorBoss);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->CurrentTab(), 0);
    EXPECT_EQ(Names(*record, 0), (std::vector<std::string>{"42", "1002", "1004", "1005"}));
    // The damage total counts all five: 100 + 125.
    const auto rows = record->Rows(0);
    EXPECT_FLOAT_EQ(Bar(rows[0]), 100.0f / 225.0f);
    // 100 damage over the 10 s set in SetUp.
    EXPECT_EQ(Text(rows[0], "dps"), "10.00");
    EXPECT_EQ(Text(rows[0], "name"), UI::NewUIText::EscapeMarkup("[ff0000]Me[-]"));
    EXPECT_TRUE(rows[0]->Find("dps")->ActiveSelf());

    // The healing tab keeps the damage order and its own total (1 + 19).
    record->tabs[1]->Set(true);
    Step();
    ASSERT_EQ(record->CurrentTab(), 1);
    // Supporter 1001 healed most with 9 and would head the supporters if this tab sorted by its
    // own numbers.
    EXPECT_EQ(Names(*record, 1), (std::vector<std::string>{"42", "1002", "1004", "1005"}));
    // Row 3 is 1005 with 4 healed. The total of 20 includes the 9 and 2 of the two supporters
    // without a row.
    EXPECT_FLOAT_EQ(Bar(record->Rows(1)[3]), 4.0f / 20.0f);
    // The rate belongs to the damage tab, where the same label was active above.
    EXPECT_FALSE(record->Rows(1)[0]->Find("dps")->ActiveSelf());

    // Back to damage: the rows are the ones made first.
    platform::GameObject* first = record->Rows(0)[1];
    record->tabs[0]->Set(true);
    Step();
    // Still four rows and the same object at index 1: coming back to a tab neither adds rows nor
    // builds new ones.
    EXPECT_EQ(record->Rows(0).size(), 4u);
    EXPECT_EQ(record->Rows(0)[1], first);
    EXPECT_TRUE(record->sv[0]->ActiveSelf());
    EXPECT_FALSE(record->sv[1]->ActiveSelf());
}

// The sum is cut, not its parts: 10.6 + 20.7 = 31.3 becomes 31, whereas cutting each first would
// give 10 + 20 = 30. The single values keep their fractions, and the damage tab (0) keeps the
// uncut 31.3 from the same numbers.
TEST_F(DetailDataTest, DamageTakenCutsTheSideTotal) {
    auto& user = UserData::Instance();
    Own(user, {1001});
    auto& mine = Record(42);
    mine.PlayerInfo = Dealt(10.6f, 10.6f);
    mine.SupportInfo = std::map<std::uint32_t, BattleInfo>{{1001, Dealt(20.7f, 20.7f)}};
    DetailDataMenu* record = OpenRecordOf(SettlementType::FloorBoss);
    ASSERT_NE(record, nullptr);
    const auto taken = record->SideRecord(user, 2, false);
    EXPECT_FLOAT_EQ(taken.totaldamage(), 31);
    EXPECT_FLOAT_EQ(taken.supporter1damage(), 20.7f);
    EXPECT_FLOAT_EQ(taken.playerdamage(), 10.6f);
    EXPECT_FLOAT_EQ(record->SideRecord(user, 0, false).totaldamage(), 31.3f);
}

TEST_F(DetailDataTest, SkillsOfSupportersAndRunesOfTheHero) {
    auto& user = UserData::Instance();
    Own(user, {1003, 1001});
    auto rune = std::make_shared<SkillData>();
    rune->SetID(1201);  // a rune of skill 501
    user.Skill(1)->SetValue(rune);
    auto& mine = Record(42);
    // The damage of 2 against 1 fixes the order of the rows: the hero, then 1003, then 1001.
    mine.SupportInfo = std::map<std::uint32_t, BattleInfo>{{1003, Dealt(2)}, {1001, Dealt(1)}};
    DetailDataMenu* record = OpenRecordOf(SettlementType::FloorBoss);
    ASSERT_NE(record, nullptr);
    const auto rows = record->Rows(0);
    ASSERT_EQ(rows.size(), 3u);
    // Looks up the calls recorded for the i-th skill box of a row. A box that was never filled
    // gives an empty list.
    const auto boxes = [this](platform::GameObject* row, int i) {
        return skills[row->Find("skillLayer/grid/" + std::to_string(i))];
    };
    using Calls = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    EXPECT_EQ(boxes(rows[0], 0), (Calls{{501, 1}}));
    // The rune is turned into its skill for display only, and the player's own slot must still
    // hold the rune afterwards.
    EXPECT_EQ(user.Skill(1)->Value()->ID(), 1201u);
    // Without a passive skill one box is filled, the active one even with id 0.
    EXPECT_EQ(boxes(rows[1], 0), (Calls{{0, 3}}));
    EXPECT_TRUE(boxes(rows[1], 1).empty());
    EXPECT_EQ(boxes(rows[2], 0), (Calls{{5007, 3}}));
    EXPECT_EQ(boxes(rows[2], 1), (Calls{{5002, 3}}));
}

// Each side is measured against its own total: 10 / 40 for 1001, and 60 / 80 and 20 / 80 for the
// opponent's side. Against a common total of 120 the opponent's hero would show 0.5 and not 0.75.
TEST_F(DetailDataTest, DuelOpponentFollowsWithItsOwnShares) {
    auto& user = UserData::Instance();
    Own(user, {1001});
    Record(42).PlayerInfo = Dealt(30);
    Record(42).SupportInfo = std::map<std::uint32_t, BattleInfo>{{1001, Dealt(10)}};
    auto rival = std::make_shared<UserData>();
    rival->ID()->SetValue(77);
    Own(*rival, {1002});
    Record(77).PlayerInfo = Dealt(60);
    Record(77).SupportInfo = std::map<std::uint32_t, BattleInfo>{{1002, Dealt(20)}};
    game->VsPlayerData = rival;
    DetailDataMenu* record = OpenRecordOf(SettlementType::Duel);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Names(*record, 0), (std::vector<std::string>{"42", "1001", "77", "1002"}));
    const auto rows = record->Rows(0);
    EXPECT_FLOAT_EQ(Bar(rows[2]), 0.75f);
    EXPECT_FLOAT_EQ(Bar(rows[3]), 0.25f);
    EXPECT_FLOAT_EQ(Bar(rows[1]), 0.25f);
    // Positions go down into negative y, so the sign is turned to read as a distance from the top:
    // the opponent's hero lies below the last row of the own side.
    EXPECT_GT(rows[2]->GetTransform()->LocalPosition().y * -1,
              rows[1]->GetTransform()->LocalPosition().y * -1);
}

// The hero rows draw the heroes' pictures on a back of another colour (the sample's avatar drew in
// the row's own, unseen), and the opponent's hero row on a back of its own, so the sides read apart.
TEST_F(DetailDataTest, HeroPicturesAndTheTwoSidesStandOutOfTheirRows) {
    auto& user = UserData::Instance();
    user.Avatar()->SetValue(std::string("main_role"));
    Record(42).PlayerInfo = Dealt(30);
    auto rival = std::make_shared<UserData>();
    rival->ID()->SetValue(77);
    rival->Avatar()->SetValue(std::string("main_role"));
    Record(77).PlayerInfo = Dealt(60);
    game->VsPlayerData = rival;
    DetailDataMenu* record = OpenRecordOf(SettlementType::Duel);
    ASSERT_NE(record, nullptr);
    const auto rows = record->Rows(0);
    ASSERT_EQ(rows.size(), 2u);
    // The colour is the one the snapshot assigns to a sprite's name, so this compares which
    // sprites were chosen and not drawn pixels.
    const auto colour = [](platform::GameObject* go) {
        return platform::ui::UiSnapshot::ColorForName(
            go->GetComponent<platform::ui::UiSprite>()->SpriteName());
    };
    // Adds up the differences of the three channels and wants more than 0.2 in all. Alpha is left
    // out.
    const auto apart = [](platform::Color a, platform::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.2f;
    };
    for (platform::GameObject* row : rows)
        EXPECT_TRUE(apart(colour(row), colour(row->Find("icon")))) << row->Name();
    EXPECT_TRUE(apart(colour(rows[0]), colour(rows[1])));
}

// The place of the next row and the height of the clicked one are taken before the first click,
// because opening the strip changes both. The positions are read straight after each call, so the
// toggle has to lay the rows out itself without waiting for a frame.
TEST_F(DetailDataTest, ARowClickedTwiceRestoresTheRowsBelow) {
    auto& user = UserData::Instance();
    Own(user, {1001});
    Record(42).SupportInfo = std::map<std::uint32_t, BattleInfo>{{1001, Dealt(1)}};
    DetailDataMenu* record = OpenRecordOf(SettlementType::FloorBoss);
    ASSERT_NE(record, nullptr);
    auto rows = record->Rows(0);
    ASSERT_EQ(rows.size(), 2u);
    const float below = rows[1]->GetTransform()->LocalPosition().y;
    const int height = rows[0]->GetComponent<platform::ui::UiWidget>()->Height();
    record->ToggleStrip(rows[0]);
    EXPECT_TRUE(rows[0]->Find("skillLayer")->ActiveSelf());
    EXPECT_EQ(rows[0]->Find("arrow")->GetComponent<platform::ui::UiSprite>()->GetFlip(),
              platform::ui::UiBasicSprite::Flip::Vertically);
    // The row below moves down by exactly the height of the strip, which means a smaller y.
    EXPECT_FLOAT_EQ(rows[1]->GetTransform()->LocalPosition().y,
                    below - static_cast<float>(DetailDataMenu::StripHeight));
    record->ToggleStrip(rows[0]);
    EXPECT_FALSE(rows[0]->Find("skillLayer")->ActiveSelf());
    // The height must return to its exact starting value, or rows would drift a little with each
    // pair of clicks.
    EXPECT_EQ(rows[0]->GetComponent<platform::ui::UiWidget>()->Height(), height);
    EXPECT_FLOAT_EQ(rows[1]->GetTransform()->LocalPosition().y, below);
}

TEST_F(DetailDataTest, AMissingSideAndABattleWithoutLength) {
    // Replaces the 10 s of SetUp. The rate must then read "0" although 12 damage was dealt, since
    // there is no time to divide by.
    game->BattleInfoRecordTime = 0;
    Record(42).PlayerInfo = Dealt(12);
    auto rival = std::make_shared<UserData>();
    rival->ID()->SetValue(77);  // no record of the opponent
    game->VsPlayerData = rival;
    DetailDataMenu* record = OpenRecordOf(SettlementType::TowerRebirth);
    ASSERT_NE(record, nullptr);
    // An opponent without a record gets no row at all, not even an empty one, and the gap is
    // reported in the log while the own side is still shown.
    ASSERT_EQ(Names(*record, 0), std::vector<std::string>{"42"});
    EXPECT_EQ(Text(record->Rows(0)[0], "dps"), "0");
    EXPECT_TRUE(Logged("battle record: no fight record of player 77"));

    // The tower's record closes without going back to the town.
    Main->GroupRoot->GetGameObject()->SetActive(false);
    // Closing may destroy the menu, which a raw pointer could not tell. The weak reference reads
    // as empty then, and otherwise the menu can still be asked for its state.
    const platform::WeakRef<DetailDataMenu> held = record;
    record->btnReturn->OnClick();
    Step(2);
    EXPECT_TRUE(!held || held->IsUnpoped());  // a closed record is destroyed
    EXPECT_FALSE(Main->GroupRoot->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Main->getMenu("MainMenu"), nullptr);
}

}  // namespace
}  // namespace Orvex::Data::test
