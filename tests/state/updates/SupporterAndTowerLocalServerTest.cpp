// After a login against the local server: the sample supporter's upgrade point, a new supporter's
// point acknowledged across a re-login, the tower character in the tower mode, and the sample hero
// line's reward point.
#include <gtest/gtest.h>

#include "data/hero/MessageParamSkillData.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "state/tower/TowerTargets.h"
#include "state/tower/TowerUserData.h"
#include "state/updates/RedPointCondition.h"
#include "support/TableRows.h"

namespace Orvex::Data {
namespace {

// Stands in for the tower's interface: the test drives the mode through a reactive value and reads
// back the titles of the battle point changes reported to it.
class Mode final : public TowerTargets {
public:
    platform::rx::Observable<std::int32_t> CurrentMode() override { return *mode; }
    // Answering true lets a change through, so that AddBattlePointChangeToPop can record it.
    bool CanPopBattlePointChange() override { return true; }
    void AddBattlePointChangeToPop(const std::string& title,
                                   const std::vector<BattlePointChange>&) override {
        titles.push_back(title);
    }
    Reactive<std::int32_t> mode = MakeReactive<std::int32_t>(0);
    std::vector<std::string> titles;
};

class SupporterAndTowerLocalServer : public ModelTest::SampleLogin {
protected:
    void SetUp() override {
        SampleLogin::SetUp();
        // The tables are loaded before any test logs in, because the points and tower values
        // worked out at login read them.
        rows.LoadSample<Config::SupportTable>();
        rows.LoadSample<Config::SupportUpgradeTable>();
        rows.LoadSample<Config::SupportEvolveTable>();
        rows.LoadSample<Config::PromotionConfigTable>();
        rows.LoadSample<Config::BattlePointTable>();
        rows.LoadSample<Config::BuffsPropertyTable>();
        rows.LoadSample<Config::SkillTable>();
        rows.LoadSample<Config::ArtifactTable>();
        rows.LoadSample<Config::TowerHeroUpgradeTable>();
        rows.LoadSample<Config::TowerPassiveSkillTable>();
        rows.LoadSample<Config::TowerSupporterTable>();
        rows.LoadSample<Config::TowerWeeklyBuffTable>();
        TowerTargets::Install(mode);
    }
    void TearDown() override {
        // The tower data is held in a static instance that would otherwise live on into the next
        // test. It is dropped before the target it works with, and the base is torn down last.
        TowerUserData::SetInstance(nullptr);
        TowerTargets::Install(nullptr);
        SampleLogin::TearDown();
    }
    // Looks up with at(), so a condition without a subject fails the test instead of passing as
    // dark.
    static bool Lit(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }

    ModelTest::PersistentFolder folder{"state_services_local_server"};
    TestSupport::TableRows rows;
    std::shared_ptr<Mode> mode = std::make_shared<Mode>();
};

TEST_F(SupporterAndTowerLocalServer, SupporterPointsAndTheTowerAfterALogin) {
    SampleCharacter("36");
    const auto record = FetchRecord();
    // The record is dereferenced below, so a failed fetch has to stop the test here.
    ASSERT_TRUE(record);
    UserData& user = UserData::Instance();
    user.InitWithProto(*record);
    EXPECT_EQ(user.Supporter(1)->Value()->ID(), 1001u);
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_Upgrade1));  // the potions reach the next rank

    // Supporter 11 arrives during the session, as a draw reply adds it.
    auto drawn = std::make_shared<SupporterData>();
    drawn->SetID(11);
    // Adding the supporter to the collection is enough to raise its point; no recalculation is
    // called.
    user.Supporters()->Add(drawn);
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_New11));
    // Dismissing the point stores an explicit false in LocalData, which the next check reads.
    user.CancelNewSupporterRedPoint(11);  // the detail menu showed it
    EXPECT_FALSE(LocalData::Instance().RedPointState().at(
        static_cast<std::int32_t>(RedPointCondition::Supporter_New11)));

    // Clear empties the model and Unload drops the local state held in memory, so the second
    // InitWithProto starts as a new login would.
    user.Clear();
    LocalData::Unload();
    user.InitWithProto(*record);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_New11));

    const auto& tower = TowerUserData::Instance();
    ASSERT_TRUE(tower);
    std::vector<Data::MessageParamSkillData> heard;
    // Subscribed after the login, so what is heard comes from the mode change and not from loading
    // the character.
    auto sub =
        platform::rx::MessageBroker::Default().Receive<Data::MessageParamSkillData>().Subscribe(
            [&](const Data::MessageParamSkillData& m) {
                // The broker carries skill messages of every origin; the flag picks out the
                // tower's own.
                if (m.IsTowerBuff)
                    heard.push_back(m);
            });
    // Changing the mode is what sends the tower's skill messages, the first of them for skill
    // 1201.
    mode->mode->SetValue(25);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().skillId, 1201u);
    // One level up has to report exactly one battle point change, and its title starts with a plus
    // sign because the value rose.
    tower->CurrentLevel()->SetValue(tower->CurrentLevel()->Value() + 1);
    ASSERT_EQ(mode->titles.size(), 1u);
    EXPECT_EQ(mode->titles[0].front(), '+');
    sub.Dispose();
}

TEST_F(SupporterAndTowerLocalServer, AHeroLineInProgressLightsItsRedPoint) {
    // Loaded before the login, since a line's reward point compares its progress with the count
    // its step asks for in this table.
    rows.LoadSample<Config::HeroGrowthConfigTable>();
    SampleCharacter("37");
    const auto record = FetchRecord();
    ASSERT_TRUE(record);
    UserData::Instance().InitWithProto(*record);
    // A line's reward point has no name of its own; its key is the base plus the line id, here
    // 1001.
    const auto line = static_cast<RedPointCondition>(HeroTaskRewardBase + 1001);
    // Checked first so that a missing subject is reported as such and does not end in an exception
    // from the look-up in Lit.
    ASSERT_TRUE(UserData::Instance().RedPointSubjects().contains(line));
    EXPECT_TRUE(Lit(line));  // ten kills of the ten its first step asks
}

}  // namespace
}  // namespace Orvex::Data
