// The owned-supporter record's rules over the supporter and rank tables: rank from experience,
// passive slots and their hints, skill families and the story supporters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "platform/engine/Engine.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/records/SupporterData.h"
#include "support/TableRows.h"

namespace Orvex::Data {
namespace {

// Supporter 1 rare, 2 epic, 3 legendary; rank thresholds 100 / 300 / 600 for quality 3.
constexpr const char* kSupporters = R"({"Contents": {
  "1": {"Quality": 3}, "2": {"Quality": 4}, "3": {"Quality": 5}}})";
// Keyed by quality, not by supporter. Quality 3 is the sole entry, so supporter 1 is the one whose
// rank can be derived here; supporters 2 and 3 serve the slot and hint tests.
constexpr const char* kRanks = R"({"Contents": {
  "3": {"RankExp": [{"Rank": 1, "Exp": 100}, {"Rank": 2, "Exp": 300}, {"Rank": 3, "Exp": 600}]}}})";

class SupporterDataTest : public ::testing::Test {
protected:
    // Engine state is reset first, then the two literals are loaded, so each test starts from the
    // same rows.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        rows.Load<Config::SupportTable>(kSupporters);
        rows.Load<Config::SupportUpgradeTable>(kRanks);
    }
    // Ends what a test subscribed through this group, also when the test never called
    // EndSubscribe.
    void TearDown() override { group.Dispose(); }

    // Gives a record that is not subscribed yet: its rank stays as it is until StartSubscribe or
    // SetRank. The id picks the table row, and with it the quality.
    static std::shared_ptr<SupporterData> Make(std::uint32_t id, std::uint32_t skillLevel = 1) {
        auto s = std::make_shared<SupporterData>();
        s->SetID(id);
        s->SkillLevel()->SetValue(skillLevel);
        return s;
    }

    TestSupport::TableRows rows;
    platform::rx::CompositeDisposable group;
};

TEST_F(SupporterDataTest, RankFollowsExperienceFromTheFirstValue) {
    auto s = Make(1);
    EXPECT_EQ(s->Rank()->Value(), 0u);  // nothing derived before the subscription
    s->StartSubscribe(group);
    // Subscribing derives the rank at once from the current experience: 0 is below 100, so the
    // rank is 1.
    EXPECT_EQ(s->Rank()->Value(), 1u);
    // At a rank's threshold the rank is left for the next; at or above the highest: the highest.
    for (auto [exp, rank] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {99, 1}, {100, 2}, {299, 2}, {300, 3}, {600, 3}, {5000, 3}}) {
        // 99 is below the first threshold, rank 1. 100 is no longer below it but is below 300,
        // rank 2. 600 reaches the last threshold and has no next rank, so it stays 3.
        s->Exp()->SetValue(exp);
        EXPECT_EQ(s->Rank()->Value(), rank) << "exp " << exp;
    }
    s->EndSubscribe();
    // 100 would give rank 2 if the record were still subscribed, so the 3 below can only be the
    // old value.
    s->Exp()->SetValue(100);
    EXPECT_EQ(s->Rank()->Value(), 3u);  // no longer followed
}

TEST_F(SupporterDataTest, ASupporterWithoutARowKeepsItsRankAndSetRankSetsItOnce) {
    // Id 99 has no supporter row, hence no quality to find thresholds by. The rank set by hand
    // survives both the subscription and the change of experience.
    auto unknown = Make(99);
    unknown->Rank()->SetValue(4);
    unknown->StartSubscribe(group);
    unknown->Exp()->SetValue(300);
    EXPECT_EQ(unknown->Rank()->Value(), 4u);

    auto shown = Make(1);
    shown->Exp()->SetValue(300);
    // Derives the rank once from 300, without any subscription; the later 0 would otherwise bring
    // it back to 1.
    shown->SetRank();
    EXPECT_EQ(shown->Rank()->Value(), 3u);
    shown->Exp()->SetValue(0);
    EXPECT_EQ(shown->Rank()->Value(), 3u);  // display records do not follow
}

TEST_F(SupporterDataTest, OpenAndMostPassiveSlotsByQualityAndSkillLevel) {
    struct Case {
        std::uint32_t id, skillLevel;
        std::int32_t open, most;
    };
    // Quality sets the most slots (3, 5, 6) and skill level how many are open. Supporter 1 goes
    // from one at level 1 to two at level 4 and three at level 5, while supporter 3 already has
    // two at level 1.
    for (const Case& c : {Case{1, 1, 1, 3}, Case{1, 4, 2, 3}, Case{1, 5, 3, 3}, Case{2, 5, 5, 5},
                          Case{3, 5, 6, 6}, Case{3, 1, 2, 6}}) {
        auto s = Make(c.id, c.skillLevel);
        EXPECT_EQ(s->TotalPassiveSkillsCount(), c.open) << c.id << " at " << c.skillLevel;
        EXPECT_EQ(s->MaxPassiveSkillsCount(), c.most) << c.id;
    }
}

TEST_F(SupporterDataTest, UnlockHintsBelongToTheSkillLevelTheirSlotOpensAt) {
    // Slot indexes count from 0. For supporter 1, slot 1 opens at three stars and slot 2 at five,
    // which fits the two open slots at level 4 and three at level 5 in the test above.
    EXPECT_EQ(Make(1)->GetUnlockHint(1), "三星\n解锁");
    EXPECT_EQ(Make(1)->GetUnlockHint(2), "五星\n解锁");
    for (std::int32_t outside : {-1, 0, 3})
        EXPECT_EQ(Make(1)->GetUnlockHint(outside), "") << outside;
    EXPECT_EQ(Make(2)->GetUnlockHint(1), "二星\n解锁");
    EXPECT_EQ(Make(2)->GetUnlockHint(3), "四星\n解锁");
    // Supporter 3 has two slots open at level 1, so index 1 needs no hint; its last slot, index 5,
    // opens at five stars.
    EXPECT_EQ(Make(3)->GetUnlockHint(1), "");
    EXPECT_EQ(Make(3)->GetUnlockHint(5), "五星\n解锁");
    EXPECT_EQ(SupporterData::LegendaryPassiveUnlockHint().size(), 6u);
}

TEST_F(SupporterDataTest, HaveSkillFindsTheFirstOfTheSameFamily) {
    auto s = Make(1);
    std::uint32_t sid = 7;
    EXPECT_FALSE(s->HaveSkill(2205, sid));
    // A failed search overwrites the 7 with 0, so callers must not rely on the old value of the
    // out parameter.
    EXPECT_EQ(sid, 0u);
    s->PassiveSkills()->Add(1203);
    s->PassiveSkills()->Add(2201);
    EXPECT_TRUE(s->HaveSkill(2205, sid));
    // The id written back is the owned skill, 2201, not the 2205 asked for. 1203 comes first in
    // the list but is of another family, as is 2215 below.
    EXPECT_EQ(sid, 2201u);
    EXPECT_FALSE(s->HaveSkill(2215, sid));
}

TEST_F(SupporterDataTest, StorySupportersAreSixThirteenAndFourteen) {
    // The range runs past both ends of the three ids, so their neighbours 5, 7, 12 and 15 are
    // checked as well.
    for (std::uint32_t id = 5; id <= 15; ++id)
        EXPECT_EQ(Make(id)->IsStorySupporter(), id == 6 || id == 13 || id == 14) << id;
}

}  // namespace
}  // namespace Orvex::Data
