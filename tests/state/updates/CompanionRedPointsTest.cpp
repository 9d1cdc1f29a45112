// Red points of the team supporters: open slots, upgrade by experience items, skill, artifact slots,
// new supporters and the line-up element.
#include <gtest/gtest.h>

#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using Config::SystemUnlockType;

// Loads a small set of supporter tables, then creates the flags. The tests build a team from
// supporters 11 to 13, call a Recalculate method for a slot or for the whole team, and read the
// flags back. The expected results follow from these rows, so changing a number in them changes
// what the tests must expect.
class CompanionRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // Supporters 11 and 12 share an element but not a career, while 11 and 13 share a career
        // but not an element. That lets the artifact test and the element test each vary one
        // property.
        rows.Load<Config::SupportTable>(R"({"Contents":{
            "11":{"Quality":3,"Element":2,"Career":1},
            "12":{"Quality":3,"Element":2,"Career":3},
            "13":{"Quality":3,"Element":3,"Career":1}}})");
        rows.Load<Config::SupportUpgradeTable>(
            R"({"Contents":{"3":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":300},{"Rank":3,"Exp":600}]}}})");
        rows.Load<Config::SupportEvolveTable>(R"({"Contents":{
            "11":{"Param":[{"Rank":3,"Cost":[{"Item":100001,"Num":100}]}]},
            "12":{"Param":[{"Rank":3,"Cost":[{"Item":100001,"Num":100}]}]},
            "13":{"Param":[{"Rank":3,"Cost":[{"Item":100001,"Num":100}]}]}}})");
        rows.Load<Config::SupportArtifactTable>(R"({"Contents":{
            "3001":{"Type":1,"Slot":2,"EquipRank":2},
            "3002":{"Type":6,"Slot":3,"EquipRank":1},
            "3003":{"Type":3,"Slot":2,"EquipRank":1}}})");
        rows.LoadSample<Config::PromotionConfigTable>();
        UserData::Instance().InitRedPointSubjects();
    }
    static bool Lit(RedPointCondition c) {
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    // Turns a numeric key into a condition, for the artifact slot flags that the tests address by
    // number.
    static RedPointCondition At(std::int32_t key) { return static_cast<RedPointCondition>(key); }
    // Several flags stay off until the building with ID 4 exists, here at level 1. Each call
    // appends another building, so a test calls it once.
    static void BuildTavern(UserData& user) {
        auto tavern = std::make_shared<BuildingData>();
        tavern->SetID(4);
        tavern->Level()->SetValue(1);
        user.Buildings()->Add(tavern);
    }

    PersistentFolder folder{"state_companions"};
    TestSupport::TableRows rows;
};

// Rank 1 needs 100 experience. One 105002 gives 80, which is not enough; one 105001 adds 20 and
// reaches the limit exactly, which counts as enough. The flag follows the item counts after a
// single recalculation.
TEST_F(CompanionRedPointsTest, ExperienceItemsCountTwentyEightyAndTwoHundred) {
    UserData& user = UserData::Instance();
    auto supporter = Supporter(11);
    supporter->Rank()->SetValue(1);
    user.Supporters()->Add(supporter);
    user.Supporter(1)->SetValue(supporter);
    user.RecalculateSupporterRedPoint(1, supporter);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_Upgrade1));
    AddItem(user, 105002, 1);  // 80 of the 100 needed
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_Upgrade1));
    AddItem(user, 105001, 1);  // + 20
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_Upgrade1));
    // Sets the count back to zero, which leaves only the 20 from 105001; the next item, worth 200,
    // brings the total to 220.
    AddItem(user, 105002, 0);
    AddItem(user, 105003, 1);
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_Upgrade1));
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_Evolve1));
}

TEST_F(CompanionRedPointsTest, EmptySlotsNeedTheTavernAndAnOpenSlot) {
    UserData& user = UserData::Instance();
    // Three are owned and none is in the team, so the supply of spare supporters is never what
    // keeps a slot unlit in the first part of the test.
    for (std::uint32_t id : {11u, 12u, 13u})
        user.Supporters()->Add(Supporter(id));
    user.RecalculateAllSupportersRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_EquipSupporter1));  // no Tavern

    BuildTavern(user);
    user.RecalculateAllSupportersRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_EquipSupporter1));
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_EquipSupporter2));
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_EquipSupporter3));  // third slot locked

    // The season card opens the third slot with its own flag only.
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(SystemUnlockType::FakeThirdHero));
    // The unlock flag alone does not open the third slot; it lights only once the season card's
    // cut-off lies in the future as well.
    user.RecalculateAllSupportersRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_EquipSupporter3));
    user.SetSeasonCardCutOff(Flint::ClientTime::Now() + platform::TimeSpan::FromDays(3));
    user.RecalculateAllSupportersRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_EquipSupporter3));

    // A free slot is lit only while more supporters are owned than the team holds.
    user.Supporter(1)->SetValue((*user.Supporters())[0]);
    user.Supporter(2)->SetValue((*user.Supporters())[1]);
    // A null supporter stands for an empty slot, which is the state being tested for slot 3.
    user.RecalculateSupporterRedPoint(3, nullptr);
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_EquipSupporter3));  // 2 of 3 in the team
    // Index 2 is supporter 13, the only one outside the team. Two owned and two placed leaves
    // nobody for the free slot.
    user.Supporters()->RemoveAt(2);
    user.RecalculateSupporterRedPoint(3, nullptr);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_EquipSupporter3));
}

TEST_F(CompanionRedPointsTest, SkillPointFromSpareCopiesBelowLevelFive) {
    UserData& user = UserData::Instance();
    auto supporter = Supporter(11);
    user.Supporters()->Add(supporter);
    user.RecalculateSupporterRedPoint(1, supporter);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_UpgradeSkillLevel1));
    // One spare copy is enough to light the flag. At skill level 5 it goes out although the spare
    // copy is still there.
    user.GetSuperfluousSupporterCountObservable(11)->SetValue(1);
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_UpgradeSkillLevel1));
    supporter->SkillLevel()->SetValue(5);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_UpgradeSkillLevel1));
}

// A piece fits when its slot and career match and the supporter's rank is above its EquipRank. At
// rank 2, piece 3001 (EquipRank 2) fails while 3002 (EquipRank 1) passes; rank 3 admits 3001 too.
// An occupied slot is not lit.
TEST_F(CompanionRedPointsTest, ArtifactSlotsFitCareerSlotAndRank) {
    UserData& user = UserData::Instance();
    auto supporter = Supporter(11);  // career 1
    supporter->Rank()->SetValue(2);
    for (auto [id, eid] : {std::pair{1u, 3001u}, std::pair{2u, 3002u}, std::pair{3u, 3003u}})
        user.CachedSupporterArtifacts()[id] =
            std::make_shared<SupporterArtifactDataForUI>(Piece(id, eid, 1));
    user.RecalculateSupporterArtifactRedPoint(1, supporter);
    // The key rises by 3 from one artifact slot to the next while the team slot stays the same:
    // 14404, then 14407.
    const auto slot2 = At(14404);  // slot 2 of team slot 1
    const auto slot3 = At(14407);
    EXPECT_FALSE(Lit(slot2));  // 3001 needs a rank above 2; 3003 is another career
    EXPECT_TRUE(Lit(slot3));   // 3002: the general career
    supporter->Rank()->SetValue(3);
    // The test recalculates after the rank change, whereas equipping the piece below turns the
    // flag off without another call.
    user.RecalculateSupporterArtifactRedPoint(1, supporter);
    EXPECT_TRUE(Lit(slot2));
    supporter->SupporterArtifact2()->SetValue(Piece(1, 3001, 1));
    EXPECT_FALSE(Lit(slot2));

    // Removing the supporter clears only the first artifact slot's flag.
    user.RedPointSubjects().at(RedPointCondition::Supporter_EquipArtifact1)->SetValue(true);
    // The first slot's flag was set by hand so that clearing it can be seen; the third slot's flag
    // is still lit from the earlier steps and must survive.
    user.RecalculateSupporterArtifactRedPoint(1, nullptr);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_EquipArtifact1));
    EXPECT_TRUE(Lit(slot3));
}

// A supporter gained before the Tavern exists is not remembered, so the test has to add it again
// after building. ID 16 checks that an ID without a flag is passed over without an error.
TEST_F(CompanionRedPointsTest, NewSupporterIsRecordedAndAcknowledged) {
    UserData& user = UserData::Instance();
    user.AddNewSupporterRedPoint(11);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_New11));  // no Tavern
    BuildTavern(user);
    user.AddNewSupporterRedPoint(11);
    user.AddNewSupporterRedPoint(16);  // no such condition: ignored
    EXPECT_TRUE(Lit(RedPointCondition::Supporter_New11));
    EXPECT_TRUE(LocalData::Instance().RedPointState().at(14311));
    user.CancelNewSupporterRedPoint(11);
    EXPECT_FALSE(Lit(RedPointCondition::Supporter_New11));
    // Unloading drops the copy in memory, so the next access has to read the stored state. Finding
    // false there proves that acknowledging wrote the change out and did not just alter the live
    // object.
    LocalData::Unload();
    EXPECT_FALSE(LocalData::Instance().RedPointState().at(14311));  // saved
}

// The first supporter sets the element. With 11 and 12 it is 2 but not full, a third supporter of
// element 2 makes it full, and swapping that one for 13 (element 3) undoes it. An empty team gives
// None.
TEST_F(CompanionRedPointsTest, ElementIsFullOnlyWithThreeOfTheFirstOnesElement) {
    UserData& user = UserData::Instance();
    user.CalculateElement();
    EXPECT_EQ(user.CharacterElementType()->Value(), Config::ElementType::None);
    user.Supporter(1)->SetValue(Supporter(11));
    user.Supporter(2)->SetValue(Supporter(12));
    user.CalculateElement();
    EXPECT_EQ(user.CharacterElementType()->Value(), static_cast<Config::ElementType>(2));
    EXPECT_FALSE(user.IsElementMax()->Value());
    // Supporter 12 is in the team twice here: the count goes by element and does not ask for
    // different IDs.
    user.Supporter(3)->SetValue(Supporter(12));
    user.CalculateElement();
    EXPECT_TRUE(user.IsElementMax()->Value());
    user.Supporter(3)->SetValue(Supporter(13));
    user.CalculateElement();
    EXPECT_FALSE(user.IsElementMax()->Value());
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
