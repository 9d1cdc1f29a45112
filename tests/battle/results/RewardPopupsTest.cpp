// The world-boss grade and damage panel, the potion's result pop-up and the floor mask.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Messages/WorldBossMsg.pb.h"
#include "ResultScreensFixture.h"
#include "battle/results/BattleMaskMenu.h"
#include "battle/results/RewardPopups.h"
#include "platform/engine/Animator.h"
#include "data/modes/SingleBossTable.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Data::test {
namespace {

// Drives three result views through the installed seams and menu groups, then reads back their
// labels, sprites and open state. The grade lookup is called directly and then seen again through
// a settlement screen opened with a single-boss message. The pop-up and the floor mask close on
// timers, so their tests step to just before and just after the closing moment. Opening and
// closing take frames, which is why a few steps follow before anything is read.
class RewardPopupsTest : public ResultScreensFixture {};

// The sample single boss's level-1 thresholds are 0, 1000, 5000, 20000, 50000, 100000, 200000.
TEST_F(RewardPopupsTest, GradeIsTheLastThresholdReached) {
    const auto table = Tables.LoadSample<Config::SingleBossTable>();
    const Config::OneWorldBoss* boss = table->GetSingleBossConfig(2u);
    ASSERT_NE(boss, nullptr);
    UserData::Instance().Level()->SetValue(1);
    struct Case {
        float damage;
        const char* sprite;
    };
    // A threshold counts as reached when the damage equals it: 1000 gives txt_c and 20000 gives
    // txt_a, while 19999.5 still falls under the 5000 step, txt_b. Past the last threshold the top
    // grade stays.
    for (const Case c : {Case{0, "txt_d"}, Case{1000, "txt_c"}, Case{19999.5f, "txt_b"},
                         Case{20000, "txt_a"}, Case{250000, "txt_sss"}})
        EXPECT_EQ(UIShowWorldBossReward::GetGradeSpriteNameByDamage(c.damage, *boss), c.sprite)
            << c.damage;
    UserData::Instance().Level()->SetValue(9);  // no table for that level
    EXPECT_EQ(UIShowWorldBossReward::GetGradeSpriteNameByDamage(30000, *boss), "");
    ASSERT_FALSE(Errors.empty());
    EXPECT_NE(Errors.back().find("no grade table for level 9"), std::string::npos);
}

// A single-boss success with no world result shows the damage with separators and its grade; a
// defeat hides both.
TEST_F(RewardPopupsTest, SingleBossResultShowsDamageAndGradeOrTheDefeat) {
    Tables.LoadSample<Config::SingleBossTable>();
    UserData::Instance().Level()->SetValue(1);
    Message::SingleBossMsg single;
    single.set_success(true);
    single.set_bossid(2);
    single.add_items()->set_id(100001);
    single.mutable_items(0)->set_count(1000);
    SettlementMenuLogic* screen = Settle({SettlementType::WorldBoss, 1234567.8f, single});
    ASSERT_NE(screen, nullptr);
    UIShowWorldBossReward* panel = screen->_showWorldBossReward.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(screen->_showWorldBossReward));
    // The float holds 1234567.75, which is rounded up before the separators go in.
    EXPECT_EQ(panel->_damage->Text(), "1,234,568");
    EXPECT_TRUE(Shown(panel->_gradeHolder));
    EXPECT_EQ(panel->_finishGrade->SpriteName(), "txt_sss");
    EXPECT_EQ(ShownCells(*screen), std::vector<float>{0});  // the success's items

    screen->btnConfirm->OnClick();
    Step(2);
    // The message keeps its item, so the empty reward row below comes from the defeat and not from
    // missing data.
    single.set_success(false);
    screen = Settle({SettlementType::WorldBoss, 500.0f, single});
    ASSERT_NE(screen, nullptr);
    // The panel pointer still comes from the first opening; reading it here relies on the screen
    // object being reused.
    EXPECT_FALSE(Shown(panel->_gradeHolder));
    EXPECT_FALSE(Shown(panel->_damage));
    EXPECT_TRUE(ShownCells(*screen).empty());
}

TEST_F(RewardPopupsTest, PotionResultShowsItsCountsAndClosesAtThreeSeconds) {
    BattleResultTargets::Current().OpenDrugReward(true, {3, 120000, 2, 50, 7});
    Step(3);
    auto* popup = Battle->getMenu<DrugRewardMenu>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->_bossCount->Text().find('3'), std::string::npos);
    EXPECT_EQ(popup->_goldCount->Text(), "120000");
    EXPECT_EQ(popup->_equipCount->Text(), "2");
    EXPECT_EQ(popup->_shenliCount->Text(), "50");
    EXPECT_EQ(popup->_yuntieCount->Text(), "7");
    StepSeconds(2.8f);
    EXPECT_NE(Battle->getMenu<DrugRewardMenu>(), nullptr);
    StepSeconds(0.4f);
    EXPECT_EQ(Battle->getMenu<DrugRewardMenu>(), nullptr);

    // Four counts: the error line, and the pop-up waits for a tap.
    Battle->popMenu<DrugRewardMenu>(
        DrugRewardMenu::MenuName, {}, true,
        {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}});
    Step(3);
    EXPECT_TRUE(Logged("DrugRewardMenu: param err,count=4"));
    // Four seconds is longer than the automatic close would take, so a pop-up still open has no
    // timer running.
    StepSeconds(4);
    popup = Battle->getMenu<DrugRewardMenu>();
    ASSERT_NE(popup, nullptr);
    popup->_mask->GetComponent<platform::ui::UiButton>()->OnClick();
    Step(2);
    EXPECT_EQ(Battle->getMenu<DrugRewardMenu>(), nullptr);
}

class FloorMaskTest : public ResultScreensFixture {
protected:
    BattleMaskMenu* OpenMask() { return Open<BattleMaskMenu>(Battle, BattleMaskMenu::MenuName); }
    bool MaskOpen() const { return Battle->getMenu<BattleMaskMenu>() != nullptr; }
};

TEST_F(FloorMaskTest, ClosesOnItsTimerOnce) {
    // The flow's seam: open and play once; closed 3 s later.
    bool played = false;
    // The closure must outlive the coroutine: played is reached through the lambda object, which
    // the coroutine's frame does not copy. A temporary lambda would leave it dangling.
    auto run = [&played]() -> platform::Routine {
        platform::Routine mask = BattleResultTargets::Current().PlayBattleMask();
        co_await std::move(mask);
        played = true;
    };
    Base->StartCoroutine(run());
    Step(3);
    // The awaited routine ends while the mask is still open, so the caller goes on without waiting
    // for the 3 s close.
    ASSERT_TRUE(played);
    ASSERT_TRUE(MaskOpen());
    EXPECT_TRUE(Shown(Battle->getMenu<BattleMaskMenu>()->_cloudMask));
    StepSeconds(2.8f);
    EXPECT_TRUE(MaskOpen());
    StepSeconds(0.4f);
    EXPECT_FALSE(MaskOpen());

    // The elevator: open until its finish, then 2 s.
    BattleMaskMenu* mask = OpenMask();
    ASSERT_NE(mask, nullptr);
    mask->PlayUlmarchUp();
    StepSeconds(5);
    EXPECT_TRUE(MaskOpen());
    // The 2 s count starts here, not at the opening: 1.8 s later the mask is open, 2.2 s later it
    // is gone.
    mask->FinishUlmarch();
    EXPECT_TRUE(mask->_cloudAnim->GetBool("finish"));
    StepSeconds(1.8f);
    EXPECT_TRUE(MaskOpen());
    StepSeconds(0.4f);
    EXPECT_FALSE(MaskOpen());

    // Played twice within 3 s: the second timer replaces the first.
    mask = OpenMask();
    ASSERT_NE(mask, nullptr);
    mask->PlayOnce();
    StepSeconds(1);
    mask->PlayOnce();
    // At 3.2 s from the first play its timer would have closed the mask; the second one runs until
    // 4 s, and the last check is at 4.2 s.
    StepSeconds(2.2f);
    EXPECT_TRUE(MaskOpen());
    StepSeconds(1);
    EXPECT_FALSE(MaskOpen());
}

}  // namespace
}  // namespace Orvex::Data::test
