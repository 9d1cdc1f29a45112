// Gem composition points and the automatic artifact unlocking.
#include <gtest/gtest.h>

#include "data/core/ItemTable.h"
#include "data/core/SystemLimitTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/SystemUnlockType.h"
#include "data/progression/UnlockConditionsTable.h"
#include "state/model/ModelFixture.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data::ModelTest {
namespace {

// Puts table rows, items and currencies into the shared UserData and checks which red points light
// up. A test first calls the matching Recalculate method, and in many cases then changes just a
// value, because that first call also leaves the point following its inputs. Other tests
// recalculate by hand after each change. The target defined here records artifact unlock requests,
// so the last test can count what finishing a guide step asks for.
class Unlocks final : public StateTargets {
public:
    void UnlockArtifact(std::uint32_t id) override { asked.push_back(id); }
    std::vector<std::uint32_t> asked;
};

class HeroGearRedPointsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        StateTargets::Install(unlocks);
        // Type 1 has levels 1 to 3, all within the GemLevelLimit of 3 set below. Type 2 has a
        // single row at level 4, above that limit, so it offers nothing to compose.
        rows.Load<Config::GemTable>(R"({"Contents":{
            "400101":{"Level":1,"Type":1},"400102":{"Level":2,"Type":1,"Cost":10},
            "400103":{"Level":3,"Type":1,"Cost":20},"400204":{"Level":4,"Type":2}}})");
        rows.Load<Config::SystemLimitTable>(
            R"({"Contents":{"1":{"GemLevelLimit":3,"MaxMainCastleLevel":10,"SkillLevelLimit":[{"BuildingLevel":5,"Level":10}],"ArtifactLevelLimit":[{"BuildingLevel":1,"Level":10}]}}})");
        // Comes after the rows are loaded, and before any test body, since Lit needs the subjects
        // to exist.
        UserData::Instance().InitRedPointSubjects();
    }
    void TearDown() override {
        // Taken out first, so the base teardown already runs without this target.
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    static bool Lit(RedPointCondition c) {
        // at() throws for a condition without a subject, so a missing flag fails the test instead
        // of reading as dark.
        return UserData::Instance().RedPointSubjects().at(c)->Value();
    }
    // The fixture keeps its own share, so a test can read asked after the object was handed to
    // StateTargets.
    std::shared_ptr<Unlocks> unlocks = std::make_shared<Unlocks>();
    TestSupport::TableRows rows;
};

TEST_F(HeroGearRedPointsTest, GemCompositionNeedsThreeGemsBelowTheCapAndTheCost) {
    struct Case {
        std::int64_t gems;  // of 400101
        std::int64_t dust;  // item 100004
        bool lit;
    };
    // The first case meets both needs exactly, and the other two miss one of them by one. The 10
    // dust is the Cost in the row of 400102, the gem produced, not of 400101, the gem spent.
    for (const Case c : {Case{3, 10, true}, Case{2, 10, false}, Case{3, 9, false}}) {
        UserData& user = UserData::Instance();
        // AddItem sets the count and does not add to it: the second case must hold 2 gems, not 3 +
        // 2.
        AddItem(user, 400101, c.gems);
        AddItem(user, 100004, c.dust);
        user.RecalculateGemComposeRedPoint();
        EXPECT_EQ(Lit(RedPointCondition::GemAtk), c.lit) << c.gems << " " << c.dust;
    }
    // The top gem within the cap is not composed further.
    UserData& user = UserData::Instance();
    // A count of 0 takes the lower gem away, so five gems of level 3, the limit, are what is left
    // of type 1.
    AddItem(user, 400101, 0);
    AddItem(user, 400103, 5);
    user.RecalculateGemComposeRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::GemAtk));
    // No row of type 2 within the cap: false, no failure.
    AddItem(user, 400204, 5);
    EXPECT_NO_THROW(user.RecalculateGemComposeRedPoint());
    EXPECT_FALSE(Lit(RedPointCondition::GemHp));
}

TEST_F(HeroGearRedPointsTest, SocketPointCountsANonGemAsEmpty) {
    // 999, put into socket 1 below, is not in this list, so the socket counts as free.
    tables->gems = {400101, 400102, 400103, 400204};
    UserData& user = UserData::Instance();
    // Bit n - 1 stands for socket n: 0b011 has bits 0 and 1 set, so socket 3 stays closed and dark
    // although it is empty.
    user.EquipSocket()->SetValue(0b011);  // sockets 1 and 2 punched
    user.Gem(1)->SetValue(999);           // not a gem
    user.Gem(2)->SetValue(400102);
    user.Gem(3)->SetValue(0);
    AddItem(user, 400101, 1);  // one gem in the bag
    user.RecalculateAllGemRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::Equip_InsertGem1));
    EXPECT_FALSE(Lit(RedPointCondition::Equip_InsertGem2));  // holds a gem
    EXPECT_FALSE(Lit(RedPointCondition::Equip_InsertGem3));  // not punched
    // Socket 1 is still punched and free here; the missing spare gem alone turns the point off.
    AddItem(user, 400101, 0);
    user.RecalculateAllGemRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Equip_InsertGem1));  // no gem to spare
}

TEST_F(HeroGearRedPointsTest, AGemRewardRecomputesTheSocketPoints) {
    tables->gems = {400101, 400102, 400103, 400204};
    UserData& user = UserData::Instance();
    user.EquipSocket()->SetValue(0b1);  // socket 1 punched and empty
    EXPECT_FALSE(Lit(RedPointCondition::Equip_InsertGem1));
    // The test calls no recalculation itself, so the point can light only through what applying
    // the reward sets off.
    Data::Rewards::SetLocalItemData(400101, 1, false);  // through the player state's own targets
    EXPECT_TRUE(Lit(RedPointCondition::Equip_InsertGem1));
}

TEST_F(HeroGearRedPointsTest, EmptySlotWithABaggedPieceOfItsSlotIsBetter) {
    // Type 1 in the row is the slot the piece fits, so Equip_Better1 can light and Equip_Better2
    // cannot.
    rows.Load<Config::EquipTable>(R"({"Contents":{"11":{"Type":1,"Rank":1}}})");
    UserData& user = UserData::Instance();
    auto piece = std::make_shared<EquipData>();
    piece->SetID(5);
    // EID picks the table row, here 11; the ID of 5 above names this one piece.
    piece->SetEID(11);
    user.EquipsInBag().push_back(piece);
    user.RecalculateEquipExchangeRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::Equip_Better1));
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Better2));  // nothing of slot 2 in the bag
    user.EquipsInBag().clear();
    // The bag is changed in place, and the test recalculates after each change before it reads the
    // point.
    user.RecalculateEquipExchangeRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Better1));
}

TEST_F(HeroGearRedPointsTest, SkillUpgradePointByPagesAndNeverFromFloorTwoHundred) {
    rows.Load<Config::SkillUnlockTable>(
        R"({"Contents":{"1":{"SkillID":501,"UpgradeCost":[10,20,30]}}})");
    UserData& user = UserData::Instance();
    auto library = std::make_shared<BuildingData>();
    library->SetID(5);
    // Level 5 matches the SkillLevelLimit entry from SetUp, which allows skills up to level 10, so
    // the skill levels 2 and 3 used here are not held back by it.
    library->Level()->SetValue(5);
    user.Buildings()->Add(library);
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(Config::SystemUnlockType::Library));
    // The cost is read at index level - 1: level 2 takes UpgradeCost[1], which is 20.
    user.Skill(1)->SetValue(Skill(501, 2));  // the next level costs 20 pages
    user.Page()->SetValue(19);
    user.RecalculateSkillUpgradeRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Skill_UpgradeA));
    // No recalculation from here on: the point follows the pages, and 20 meets the cost exactly.
    user.Page()->SetValue(20);
    EXPECT_TRUE(Lit(RedPointCondition::Skill_UpgradeA));
    // The 20 pages are still there, so the floor alone darkens the point.
    user.Floor()->SetValue(200);
    EXPECT_FALSE(Lit(RedPointCondition::Skill_UpgradeA));

    // Level equal to the number of costs: the last cost is the next one.
    user.Floor()->SetValue(1);
    // Index 3 - 1 = 2 is the last entry, 30. Taking the level itself as the index would run past
    // the three costs.
    user.Skill(1)->SetValue(Skill(501, 3));
    user.Page()->SetValue(29);
    user.RecalculateSkillUpgradeRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Skill_UpgradeA));
    user.Page()->SetValue(30);
    EXPECT_TRUE(Lit(RedPointCondition::Skill_UpgradeA));
}

TEST_F(HeroGearRedPointsTest, EquipmentUpgradeByGoldThenEvolutionByItems) {
    rows.LoadSample<Config::EquipUpgradeTable>();
    rows.LoadSample<Config::EquipEvolveTable>();
    UserData& user = UserData::Instance();
    // Set before the first recalculation, so that gold, and later iron, are what the checks below
    // turn on.
    user.CurrentLevel()->SetValue(30);
    user.RecalculateEquipUpgradeRedPoint(1);
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Upgrade1));  // nothing worn
    user.Equip(1)->SetValue(std::make_shared<EquipData>());
    user.Gold()->SetValue(9);
    user.RecalculateEquipUpgradeRedPoint(1);
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Upgrade1));
    // The point compares with "at least": 9 gold was too little and 10, the exact cost, is enough.
    user.Gold()->SetValue(10);  // the cost of upgrade level 1
    EXPECT_TRUE(Lit(RedPointCondition::Equip_Upgrade1));

    // At level 10 the 10 gold that paid for a plain upgrade no longer light the point; the
    // evolution step needs 50 iron and 5000 gold together.
    user.Upgrade(1)->SetValue(10);  // the evolution limit: items now
    user.RecalculateEquipUpgradeRedPoint(1);
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Upgrade1));
    AddItem(user, 100007, 49);  // the meteor iron of a step of ten levels: 50
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Upgrade1));
    AddItem(user, 100007, 50);
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Upgrade1));  // 10 gold of the step's 5000
    // The step's gold is the purse, not an item record.
    user.Gold()->SetValue(5000);
    EXPECT_TRUE(Lit(RedPointCondition::Equip_Upgrade1));
    // One gold less turns it off again, so the point follows the purse in both directions.
    user.Gold()->SetValue(4999);
    EXPECT_FALSE(Lit(RedPointCondition::Equip_Upgrade1));
}

TEST_F(HeroGearRedPointsTest, PunchPointNeedsAnOpenPositionAndItsCost) {
    // Positions 1 and 2 have rows and position 3 has none, which must leave its point dark without
    // an error.
    rows.Load<Config::GemPositionTable>(
        R"({"Contents":{"1":{"Unlock":0,"Cost":100},"2":{"Unlock":0,"Cost":100}}})");
    rows.LoadSample<Config::UnlockConditionsTable>();
    UserData& user = UserData::Instance();
    // Bit 1 is socket 2, so socket 1 is the one still to be punched.
    user.EquipSocket()->SetValue(0b10);  // socket 2 punched
    AddItem(user, 100004, 99);
    user.RecalculateAllSockets();
    EXPECT_FALSE(Lit(RedPointCondition::Equip_PunchSocket1));
    // 100 meets the Cost of position 1 exactly, and the point follows the item without a new
    // recalculation.
    AddItem(user, 100004, 100);
    EXPECT_TRUE(Lit(RedPointCondition::Equip_PunchSocket1));
    EXPECT_FALSE(Lit(RedPointCondition::Equip_PunchSocket2));  // punched already
    EXPECT_FALSE(Lit(RedPointCondition::Equip_PunchSocket3));  // no position row
}

TEST_F(HeroGearRedPointsTest, BuildingPointWhileTheNextLevelIsAffordable) {
    rows.LoadSample<Config::BuildingTable>();
    rows.LoadSample<Config::UnlockConditionsTable>();
    UserData& user = UserData::Instance();
    auto castle = std::make_shared<BuildingData>();
    // Building 3 is the one behind Building_UpgradeCastle; the same id is passed to the
    // recalculation below.
    castle->SetID(3);
    castle->Level()->SetValue(1);
    user.Buildings()->Add(castle);
    user.Gold()->SetValue(399);
    user.RecalculateAllBuilding();
    EXPECT_FALSE(Lit(RedPointCondition::Building_UpgradeCastle));
    // 399 was one short of the next level's cost.
    user.Gold()->SetValue(400);
    EXPECT_TRUE(Lit(RedPointCondition::Building_UpgradeCastle));
    // The 400 gold are still in the purse, so the running upgrade is what darkens the point. The
    // test recalculates by hand after setting the time.
    castle->SetStartUpgradeTime(Flint::ClientTime::Now());  // upgrading already
    user.RecalculateBuildingUpgradeRedPoint(3);
    EXPECT_FALSE(Lit(RedPointCondition::Building_UpgradeCastle));
}

TEST_F(HeroGearRedPointsTest, BlessingPointForAHigherPieceAndNeverAtRankFour) {
    rows.Load<Config::ItemTable>(R"({"Contents":{"700101":{"Rank":3},"700102":{"Rank":4}}})");
    // Both pieces share EquipRank and Position, so they compete for the same socket and differ
    // just in the item Rank, 3 against 4.
    rows.Load<Config::BlessSuitConfigTable>(R"({"Contents":{
        "700101":{"EquipRank":10,"Position":1,"Suit":1},"700102":{"EquipRank":10,"Position":1,"Suit":1}}})");
    UserData& user = UserData::Instance();
    user.Level()->SetValue(2);  // blessing 1
    user.CurrentLevel()->SetValue(10);
    AddItem(user, 700101, 1);
    user.RecalculateBlessRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::Smithy_Bless1));  // an empty socket, a rank-3 piece owned
    // The point follows the worn piece: the owned 700101 is no longer higher than what the socket
    // holds.
    user.BlessSuit(1)->SetValue(700101);
    EXPECT_FALSE(Lit(RedPointCondition::Smithy_Bless1));  // only rank 4 is higher, not owned
    AddItem(user, 700102, 1);
    user.RecalculateBlessRedPoint();
    EXPECT_TRUE(Lit(RedPointCondition::Smithy_Bless1));
    // 700102 is still owned, but with rank 4 in the socket nothing can be higher.
    user.BlessSuit(1)->SetValue(700102);
    EXPECT_FALSE(Lit(RedPointCondition::Smithy_Bless1));  // rank 4: never
}

TEST_F(HeroGearRedPointsTest, SpecialItemPointWhileAnyIsHeld) {
    UserData& user = UserData::Instance();
    user.RecacluateSpecialItemRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Item_Special));
    AddItem(user, 102110, 1);
    EXPECT_TRUE(Lit(RedPointCondition::Item_Special));
    // The special item has to go first; otherwise its point would stay lit and the check of 102111
    // would say nothing.
    AddItem(user, 102110, 0);
    AddItem(user, 102111, 1);  // not a special item
    EXPECT_FALSE(Lit(RedPointCondition::Item_Special));
}

TEST_F(HeroGearRedPointsTest, EquippedArtifactPointByItsNextCostAndNeverFromFloorTwoHundred) {
    rows.LoadSample<Config::ArtifactTable>();
    UserData& user = UserData::Instance();
    auto vault = std::make_shared<BuildingData>();
    vault->SetID(6);
    // Level 1 matches the ArtifactLevelLimit entry from SetUp, which allows artifacts up to level
    // 10.
    vault->Level()->SetValue(1);
    user.Buildings()->Add(vault);
    user.Artifact()->SetValue(Artifact(7, 1));  // the next level costs 20 of item 100009
    AddItem(user, 100009, 19);
    user.RecalculateEquipedArtifactRedPoint();
    EXPECT_FALSE(Lit(RedPointCondition::Artifact_UpgradeEquiped));
    AddItem(user, 100009, 20);
    EXPECT_TRUE(Lit(RedPointCondition::Artifact_UpgradeEquiped));
    user.Floor()->SetValue(200);
    EXPECT_FALSE(Lit(RedPointCondition::Artifact_UpgradeEquiped));
    // Back below floor 200, so that the dark point after the next change comes from the artifact's
    // level and not from the floor.
    user.Floor()->SetValue(1);
    user.Artifact()->Value()->Level()->SetValue(5);  // the last upgrade reached
    EXPECT_FALSE(Lit(RedPointCondition::Artifact_UpgradeEquiped));
}

TEST_F(HeroGearRedPointsTest, GuideUnlockHandlersAreReplacedNotAddedToAndGoAtClear) {
    // Artifact 1 has no unlock condition, while 2 and 3 wait for guide steps 1500 and 1600. That
    // leaves one handler to fire before Clear and one after it.
    rows.Load<Config::ArtifactTable>(R"({"Contents":{
        "1":{"ID":1,"Type":1},"2":{"ID":2,"Type":1,"Unlock":{"UnlockId":2000,"UnlockValue":1500}},
        "3":{"ID":3,"Type":1,"Unlock":{"UnlockId":2000,"UnlockValue":1600}}}})");
    rows.LoadSample<Config::UnlockConditionsTable>();
    UserData& user = UserData::Instance();
    user.CheckArtifacts();
    // If the second run added handlers beside those of the first, step 1500 would ask for artifact
    // 2 twice.
    user.CheckArtifacts();  // a second login's run
    user.FinishGuide(1500);
    EXPECT_EQ(unlocks->asked, std::vector<std::uint32_t>{2});  // once, not twice
    user.Clear();
    // Artifact 3 was waiting for this step; its handler went with Clear, so the list still holds
    // just artifact 2.
    user.FinishGuide(1600);
    EXPECT_EQ(unlocks->asked, std::vector<std::uint32_t>{2});  // cleared with the registry
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
