// The tower's experience per minute and the tower offline reward.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "IdleTestSupport.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerCharacterDataView.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerOnHookCalculater.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerStageTable.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

using platform::TimeSpan;

// Checks what a tower character earns per minute and what it is paid for time spent offline. The
// fixture loads the stage, multiple, passive skill and skill tables that the calculator reads, and
// each test passes in a record wrapped in a view. The rate is the floor's base times the multiple
// for cores spent; the offline reward multiplies it by minutes and the experience bonus. Log lines
// are captured, so a test can tell a normal payout from a reported error.
class TowerIdleExpTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables.Load<Config::TowerStageTable>(
            R"({"Contents":{"1":{"Floor":1,"ExpPerFloor":100},"2":{"Floor":2,"ExpPerFloor":40}}})");
        // The only tier starts at 500 cores, so a record that has spent less earns at the plain
        // rate.
        tables.Load<Config::TowerExpTable>(R"({"Contents":{"1":{"Cost":500,"ExpMultiple":1.5}}})");
        // Passive 1 at level 1: skill 9500, whose first property adds 0.5 to buff 300.
        tables.Load<Config::TowerPassiveSkillTable>(
            R"({"Contents":{"1":{"PassiveSkill":9500,"Cost":[10]}}})");
        tables.Load<Config::SkillTable>(
            R"({"Contents":{"9500":{"SkillId":300,"Properties":[{"SkillLevel":1,"SkillValue":[{"Order":1,"Value":[0.5]}]}]}}})");
        // The sink captures this fixture, and the one it replaces is kept so that it can be put
        // back.
        previousSink = Flint::FlintLog::SetSink(
            [this](platform::LogType, std::string_view line, const platform::EngineObject*) {
                // The line is only a view, so its text is copied into a string that the test can
                // still read after the logging call has returned.
                logged.emplace_back(line);
            });
    }
    // Must run before the fixture is destroyed: a later log line would otherwise call into a dead
    // object.
    void TearDown() override { Flint::FlintLog::SetSink(previousSink); }

    static TowerCharacterDataProto Record(std::uint32_t floor, double consumed, bool passive) {
        TowerCharacterDataProto record;
        record.set_floor(floor);
        record.set_magiccoreconsume(consumed);
        if (passive) {
            auto* p = record.add_passiveskills();
            p->set_id(1);
            p->set_level(1);
        }
        return record;
    }

    IdleTest::TableSet tables;
    IdleTest::FakeCharacter character;
    Flint::FlintLog::Sink previousSink;
    std::vector<std::string> logged;
};

TEST_F(TowerIdleExpTest, RatePerMinuteIsTheFloorsBaseTimesTheMultipleOfMagicCoresSpent) {
    EXPECT_EQ(
        TowerOnHookCalculater::GetBaseTowerExpReward(TowerCharacterDataView(Record(1, 0, false))),
        100);  // below every tier
    // Floor 2 gives 40 and 600 cores reach the tier of 500, so the rate is 40 × 1.5 = 60.
    EXPECT_EQ(
        TowerOnHookCalculater::GetBaseTowerExpReward(TowerCharacterDataView(Record(2, 600, false))),
        60);
    // Floor 3 has no stage row, and the missing base rate is an error, not a rate of 0.
    EXPECT_ANY_THROW(
        TowerOnHookCalculater::GetBaseTowerExpReward(TowerCharacterDataView(Record(3, 0, false))));
}

TEST_F(TowerIdleExpTest, OfflineExperienceCountsUpToADayWithTheExperienceBonus) {
    const auto withBonus = Record(1, 0, true);
    const OnHookReward hour = TowerOnHookCalculater::GetTowerOnHookReward(
        TowerCharacterDataView(withBonus), character, TimeSpan::FromMinutes(60));
    EXPECT_EQ(hour.exp, 9000);  // 60 × 100 × (1 + 0.5)
    // The tower pays experience only. The lists stay unset, which is different from present but
    // empty.
    EXPECT_EQ(hour.gold, 0);
    EXPECT_EQ(hour.supporterExp, 0u);
    EXPECT_FALSE(hour.equips.has_value());
    EXPECT_FALSE(hour.items.has_value());

    const auto plain = Record(1, 0, false);
    // 30 hours are 1800 minutes, but only 1440 count, which gives 144000 at 100 a minute. Reaching
    // the limit is normal and must not be logged.
    EXPECT_EQ(TowerOnHookCalculater::GetTowerOnHookReward(TowerCharacterDataView(plain), character,
                                                          TimeSpan::FromHours(30))
                  .exp,
              1440 * 100.0);
    EXPECT_TRUE(logged.empty());
}

TEST_F(TowerIdleExpTest, TimeRunningBackwardsEarnsNothingAndIsLogged) {
    const auto plain = Record(1, 0, false);
    // Ten minutes backwards would come to -1000 experience; the reward has to be 0 instead, so
    // that nothing is taken away.
    const OnHookReward reward = TowerOnHookCalculater::GetTowerOnHookReward(
        TowerCharacterDataView(plain), character, TimeSpan::FromMinutes(-10));
    EXPECT_EQ(reward.exp, 0);
    // Stops the test unless there is exactly one line, because the next check indexes into the
    // list.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("reward error, coefficient: -10"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace Orvex::Data
