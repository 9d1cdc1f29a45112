// Festival bosses shown as new: the stored mask keeps bosses 0 to 31, a list of its own the higher
// ones, so bosses 32 apart stay apart.
#include <gtest/gtest.h>

#include "data/core/SystemLimitTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::PlayerPrefs;

class PlayMethodRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        rows.Load<Config::BossFightConfigTable>(R"({"Contents":{"1":{},"33":{}}})");
        rows.Load<Config::SystemLimitTable>(R"({"Contents":{"1":{"MonsterFestivalLimit":100}}})");
        rows.LoadSample<Config::UnlockConditionsTable>();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        ModelFixture::TearDown();
    }
    // A login of player 42 with the festival open: the new-boss flags of 1 and 33.
    static std::pair<bool, bool> Login() {
        UserData& user = UserData::Instance();
        user.ClearObservers();
        user.ID()->SetValue(42);
        user.SystemUnlock()->SetValue(
            static_cast<std::int64_t>(Config::SystemUnlockType::MonsterFestival));
        user.InitRedPointSubjects();
        user.RecalculateMonsterFestivalNewMonster();
        const auto& flags = user.MonsterFestivalNewMonsterObservable();
        return {flags.at(1)->Value(), flags.at(33)->Value()};
    }

    PersistentFolder folder{"state_play_methods"};
    TestSupport::TableRows rows;
};

TEST_F(PlayMethodRedPointsTest, BossesThirtyTwoApartAreShownApart) {
    EXPECT_EQ(Login(), (std::pair{true, true}));
    UserData& user = UserData::Instance();
    EXPECT_TRUE(user.RedPointSubjects()
                    .at(RedPointCondition::PlayMethod_MonsterFestivalNewMonster)
                    ->Value());
    user.UpdateMonsterFestivalNewMonster(33);
    EXPECT_EQ(PlayerPrefs::GetInt("NewMonster42"), 0);  // the mask is untouched
    EXPECT_EQ(PlayerPrefs::GetString("NewMonsterHigh42"), "33");
    EXPECT_EQ(Login(), (std::pair{true, false}));
    user.UpdateMonsterFestivalNewMonster(1);
    EXPECT_EQ(PlayerPrefs::GetInt("NewMonster42"), 2);
    EXPECT_EQ(Login(), (std::pair{false, false}));
    EXPECT_FALSE(user.RedPointSubjects()
                     .at(RedPointCondition::PlayMethod_MonsterFestivalNewMonster)
                     ->Value());
}

TEST_F(PlayMethodRedPointsTest, OldMasksReadAsBeforeAndForeignListsAsNoneShown) {
    PlayerPrefs::SetInt("NewMonster42", 2);  // boss 1 shown by an earlier client
    EXPECT_EQ(Login(), (std::pair{false, true}));
    PlayerPrefs::SetString("NewMonsterHigh42", "33,x");
    EXPECT_EQ(Login(), (std::pair{false, true}));
    PlayerPrefs::SetString("NewMonsterHigh42", "1");  // a low id does not belong here
    EXPECT_EQ(Login(), (std::pair{false, true}));
}

TEST_F(PlayMethodRedPointsTest, ChanceIsDarkWhileTheTipShowsAndRaidsRestMondayToThursday) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::Duel) |
                                  static_cast<std::int64_t>(Config::SystemUnlockType::Raid));
    const auto flag = [&](RedPointCondition c) { return user.RedPointSubjects().at(c)->Value(); };
    user.RedPointSubjects().at(RedPointCondition::PlayMethod_DuelNew)->SetValue(true);
    user.PVPChance()->SetValue(3);
    user.RaidChance()->SetValue(2);
    user.RecalculateAllPlayMethodChance();                         // a Tuesday
    EXPECT_FALSE(flag(RedPointCondition::PlayMethod_DuelChance));  // the tip shows
    EXPECT_FALSE(flag(RedPointCondition::PlayMethod_RaidChance));
    user.RedPointSubjects().at(RedPointCondition::PlayMethod_DuelNew)->SetValue(false);
    user.PVPChance()->SetValue(2);
    EXPECT_TRUE(flag(RedPointCondition::PlayMethod_DuelChance));

    Flint::ClientTime::setTime(DateTime(2026, 3, 14, 12, 0, 0, DateTimeKind::Utc));  // Saturday
    user.RecalculateAllPlayMethodChance();
    EXPECT_TRUE(flag(RedPointCondition::PlayMethod_RaidChance));
}

TEST_F(PlayMethodRedPointsTest, ActionPointsAreFullOnlyAtAZeroWait) {
    UserData& user = UserData::Instance();
    user.InitRedPointSubjects();
    user.RecalculateVitalityHP();
    const auto& wait = user.SearchMapData()->ActionPointTimeObservable();
    wait->SetValue(platform::TimeSpan(1));  // 100 ns
    EXPECT_FALSE(user.RedPointSubjects().at(RedPointCondition::VitalityHP)->Value());
    wait->SetValue(platform::TimeSpan::Zero());
    EXPECT_TRUE(user.RedPointSubjects().at(RedPointCondition::VitalityHP)->Value());
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
