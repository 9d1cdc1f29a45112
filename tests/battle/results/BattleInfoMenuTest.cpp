// The group raid's statistics: boxes for the player and the teammates the room knows, shares of the
// sum over every fighter, the rate, the skills of heroes, supporters and captains, and the arrow.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ResultScreensFixture.h"
#include "battle/results/BattleInfoMenuLogic.h"
#include "data/gear/SupportTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTable.h"
#include "state/model/SkillData.h"
#include "state/records/SupporterData.h"

namespace Orvex::Data::test {
namespace {

using Info = BattleInfoMenuLogic::Info;
using Calls = std::vector<std::pair<std::uint32_t, std::int32_t>>;

// Skills are not drawn in these tests. The seam set in SetUp writes down which skill and level
// each box was asked to show, and SkillsOf reads that back.
class BattleInfoMenuTest : public ResultScreensFixture {
protected:
    void SetUp() override {
        ResultScreensFixture::SetUp();
        // The 0 between the leader skills of 1001 is there to be skipped. Supporter 1002 has a
        // leader skill too, so that a supporter who is not captain can be shown to leave it out.
        Tables.Load<Config::SupportTable>(R"({"Contents": {
            "1001": {"Skill": {"ActiveSkill": 5007, "PassiveSkill": 5002, "LeaderSkill": [5101, 0, 5102]}},
            "1002": {"Skill": {"ActiveSkill": 5004, "PassiveSkill": 5002, "LeaderSkill": [5101]}}}})");
        UserData::Instance().ID()->SetValue(42);
        UI::CardSeams::Current().ShowSkill = [this](platform::GameObject* box, std::uint32_t id,
                                                    std::int32_t level) {
            // Calls are appended, not overwritten, so a box filled twice would show up as two
            // entries.
            skills[box].emplace_back(id, level);
        };
    }
    // Builds a player the room knows. Id 42 is the local player, so the singleton itself is
    // wrapped with a deleter that does nothing, since the pointer must not destroy it. What is set
    // on that model is therefore set on the singleton.
    static std::shared_ptr<UserData> Model(std::uint32_t id, std::uint32_t supporter = 0,
                                           bool captain = false) {
        auto model = id == 42 ? std::shared_ptr<UserData>(&UserData::Instance(), [](UserData*) {})
                              : std::make_shared<UserData>();
        model->ID()->SetValue(id);
        // Id 0 stands for no supporter, and `captain` has no effect without one.
        if (supporter != 0) {
            auto s = std::make_shared<SupporterData>();
            s->SetID(supporter);
            s->SkillLevel()->SetValue(4);
            model->Supporters()->Add(s);
            if (captain)
                model->Supporter(1)->SetValue(s);
        }
        return model;
    }
    // Makes one fighter's record with healing at half the damage. Supporters get damage only, and
    // damage taken is set for nobody, which is what makes the take-hurt tab's sum zero in the
    // tests.
    static Info Stats(std::uint32_t id, float dealt, std::map<std::uint32_t, float> supporters = {},
                      float time = 10) {
        Info info;
        info.mutable_playerinfo()->set_id(id);
        info.mutable_playerinfo()->set_dealt(dealt);
        info.mutable_playerinfo()->set_healed(dealt / 2);
        for (const auto& [sid, d] : supporters) {
            auto* entry = info.add_supportinfo();
            entry->set_key(sid);
            entry->mutable_value()->set_id(sid);
            entry->mutable_value()->set_dealt(d);
        }
        info.set_time(time);
        return info;
    }
    BattleInfoMenuLogic* OpenMenu() { return Open<BattleInfoMenuLogic>(Main, "BattleInfoMenu"); }
    static float Share(const BattleInfoRoleBox& box) { return box.percent->Value(); }
    // A hidden slot gives an empty list whatever was recorded for it, so the expected lists
    // describe what is visible.
    std::vector<Calls> SkillsOf(const BattleInfoRoleSkillBox& box) {
        std::vector<Calls> calls;
        for (const auto& slot : box.skills)
            calls.push_back(slot->ActiveSelf() ? skills[slot.Get()] : Calls{});
        return calls;
    }

    std::map<platform::GameObject*, Calls> skills;
};

TEST_F(BattleInfoMenuTest, SharesCountEveryFighterAndOnlyKnownPlayersGetBoxes) {
    BattleInfoMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // 43 is in the room; 44 is not, but its damage is in the sum; 42's supporter 1002 is not owned.
    menu->ShowBattleInfo({Stats(42, 30, {{1001, 10}, {1002, 5}}), Stats(43, 40), Stats(44, 15)},
                         {Model(42, 1001), Model(43)}, BattleInfoMenuLogic::RaidType);
    const auto& boxes = menu->Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    float sum = 0;
    // The sum of all damage is 30 + 10 + 5 + 40 + 15 = 100. Boxes exist for 42, its supporter 1001
    // and 43, together 30 + 10 + 40 = 80, so the visible shares do not add up to 1.
    for (const auto& [record, box] : boxes)
        sum += Share(*box);
    EXPECT_FLOAT_EQ(sum, 80.0f / 100.0f);
    EXPECT_FLOAT_EQ(Share(*boxes[0].second), 0.3f);
    // 30 damage over the default 10 s.
    EXPECT_EQ(boxes[0].second->dpsLabel->Text(), "3.00");
    EXPECT_EQ(boxes[0].second->numLabel->Text(), "30.00");
    // Headings, then each line directly followed by its hidden skill box.
    platform::Transform* table = menu->table->GetTransform();
    // Three lines with a skill box each make six children, and the other two are headings, the
    // first of them at index 0.
    ASSERT_EQ(table->ChildCount(), 8);
    EXPECT_EQ(table->GetChild(1)->GetGameObject(), boxes[0].second->GetGameObject());
    EXPECT_EQ(table->GetChild(2)->GetGameObject(),
              boxes[0].second->RoleSkillBox()->GetGameObject());
    EXPECT_FALSE(table->GetChild(2)->GetGameObject()->ActiveSelf());

    menu->TabToHeal();
    EXPECT_FALSE(boxes[0].second->dpsGo->ActiveSelf());
    // Only the three players have healing: 15 + 20 + 7.5 = 42.5, with the unknown player 44
    // counted again.
    EXPECT_FLOAT_EQ(Share(*boxes[0].second), 15.0f / 42.5f);
}

// The two supporters have the same id and the same numbers under different players. Telling the
// records apart by their contents would fill one box twice and leave the other empty, so both are
// checked. A length of 0 must give the rate "0" and no division.
TEST_F(BattleInfoMenuTest, RateZeroWithoutLengthAndEqualRecordsBothFilled) {
    BattleInfoMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->ShowBattleInfo({Stats(42, 10, {{1001, 10}}, 0), Stats(43, 10, {{1001, 10}})},
                         {Model(42, 1001), Model(43, 1001)}, BattleInfoMenuLogic::RaidType);
    const auto& boxes = menu->Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].second->dpsLabel->Text(), "0");
    // Going through a tab whose sum is 0 and back makes the damage bars be filled anew, so the
    // shares below are not left over from the opening.
    menu->TabToTakeHurt();  // nothing taken: every bar 0
    menu->TabToDamage();
    // The boxes run player, supporter, player, supporter, and four fighters with 10 each give 10 /
    // 40.
    EXPECT_FLOAT_EQ(Share(*boxes[1].second), 0.25f);
    EXPECT_FLOAT_EQ(Share(*boxes[3].second), 0.25f);
    menu->TabToTakeHurt();
    for (const auto& [record, box] : boxes)
        EXPECT_FLOAT_EQ(Share(*box), 0);
}

// Only skill slots 1 and 3 of the hero are filled, and the boxes are expected to close the gap:
// 501 and 503 come first, then two hidden ones.
TEST_F(BattleInfoMenuTest, SkillsOfHeroCaptainAndSupporter) {
    auto me = Model(42, 1001, true);
    for (int slot : {1, 3}) {
        auto skill = std::make_shared<SkillData>();
        skill->SetID(500 + static_cast<std::uint32_t>(slot));
        skill->Level()->SetValue(2);
        me->Skill(slot)->SetValue(skill);
    }
    BattleInfoMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->ShowBattleInfo({Stats(42, 1, {{1001, 1}}), Stats(43, 1, {{1002, 1}})},
                         {me, Model(43, 1002)}, BattleInfoMenuLogic::RaidType);
    const auto& boxes = menu->Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(SkillsOf(*boxes[0].second->RoleSkillBox()),
              (std::vector<Calls>{{{501, 2}}, {{503, 2}}, {}, {}}));
    // The captain: active, passive, then its non-zero leader skills at level 1.
    EXPECT_EQ(SkillsOf(*boxes[1].second->RoleSkillBox()),
              (std::vector<Calls>{{{5007, 4}}, {{5002, 4}}, {{5101, 1}}, {{5102, 1}}}));
    // Supporter 1002 is not a captain, so its leader skill 5101 is left out and two boxes stay
    // hidden.
    EXPECT_EQ(SkillsOf(*boxes[3].second->RoleSkillBox()),
              (std::vector<Calls>{{{5004, 4}}, {{5002, 4}}, {}, {}}));
}

TEST_F(BattleInfoMenuTest, TheArrowOpensTheSkillBoxBelowTheLine) {
    BattleInfoMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->ShowBattleInfo({Stats(42, 1)}, {Model(42)}, BattleInfoMenuLogic::RaidType);
    BattleInfoRoleBox* line = menu->Boxes().at(0).second.Get();
    BattleInfoRoleSkillBox* box = line->RoleSkillBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
    // Taken while the box is still hidden, to compare with its place once the table has made room
    // for it.
    const float y = box->GetTransform()->LocalPosition().y;
    line->arrow->OnClick();
    EXPECT_TRUE(box->GetGameObject()->ActiveSelf());
    EXPECT_EQ(line->arrow->GetGameObject()->GetComponent<platform::ui::UiSprite>()->GetFlip(),
              platform::ui::UiBasicSprite::Flip::Vertically);
    EXPECT_NE(box->GetTransform()->LocalPosition().y, y);  // the table laid it out
    // The second click has to undo both the visibility and the flipped arrow.
    line->arrow->OnClick();
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
    EXPECT_EQ(line->arrow->GetGameObject()->GetComponent<platform::ui::UiSprite>()->GetFlip(),
              platform::ui::UiBasicSprite::Flip::Nothing);
}

}  // namespace
}  // namespace Orvex::Data::test
