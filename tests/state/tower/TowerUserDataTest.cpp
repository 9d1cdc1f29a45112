// The tower character: its combat-power updates and hints, the skill messages of the tower mode,
// the view the tower rules read and its player-model form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DataStructs/UserData.pb.h"
#include "data/hero/BuffData.h"
#include "data/hero/MessageParamBuffChange.h"
#include "data/hero/MessageParamSkillData.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "platform/io/Files.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/ModelFixture.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerReplyHost.h"
#include "state/tower/TowerTargets.h"
#include "state/tower/TowerUserData.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using TestSupport::TableRows;

class Targets final : public TowerTargets {
public:
    platform::rx::Observable<std::int32_t> CurrentMode() override { return *mode; }
    bool CanPopBattlePointChange() override { return canPop; }
    void AddBattlePointChangeToPop(const std::string& title,
                                   const std::vector<BattlePointChange>& r) override {
        titles.push_back(title);
        // Only the rows of the latest hint are kept, while the titles pile up, so a test counts
        // hints by the titles.
        rows = r;
    }
    // A live value: setting it to 25 enters the tower mode while a test runs, and 0 or 1 is
    // outside it.
    Reactive<std::int32_t> mode = MakeReactive<std::int32_t>(0);
    bool canPop = true;
    std::vector<std::string> titles;
    std::vector<BattlePointChange> rows;
};

// Returns the sample table as editable JSON, so that a test row can be added before the table is
// loaded.
nlohmann::json Sample(const std::string& table) {
    return nlohmann::json::parse(platform::Files::ReadAllText(TableRows::SampleFile(table)));
}

class TowerUserDataTest : public ModelFixture {
protected:
    // Targets and tables have to be in place before a tower character is filled, since it looks up
    // the mode and the table rows.
    void SetUp() override {
        ModelFixture::SetUp();
        TowerTargets::Install(targets);
        rows.LoadSample<Config::BuffsPropertyTable>();
        rows.LoadSample<Config::SkillTable>();
        rows.LoadSample<Config::SupportTable>();
        rows.LoadSample<Config::TowerHeroUpgradeTable>();
        rows.LoadSample<Config::TowerPassiveSkillTable>();
        rows.LoadSample<Config::TowerSupporterTable>();
        rows.LoadSample<Config::TowerWeeklyBuffTable>();
        // Two weights no tower buff has: a whole one (990) and a fractional one (991).
        auto points = Sample(Config::BattlePointTable::TableName());
        points["Contents"]["990"] = {{"BuffId", 990},
                                     {"Denominator", 1},
                                     {"Name", "BP_990"},
                                     {"BuffPoint", {{{"Lv", 1}, {"Point", 1}}}},
                                     {"Type", 1}};
        // The denominator sets how the change is written: 991 is shown as a percentage, 990 with
        // its denominator of 1 as a plain number.
        points["Contents"]["991"] = {{"BuffId", 991},
                                     {"Denominator", 100},
                                     {"Name", "BP_991"},
                                     {"BuffPoint", {{{"Lv", 1}, {"Point", 1}}}},
                                     {"Type", 1}};
        rows.Load<Config::BattlePointTable>(points.dump());
        // Artifact 50: artifact 1 without skills.
        auto artifacts = Sample(Config::ArtifactTable::TableName());
        // A copy, so the edits below leave artifact 1 with its skills.
        auto plain = artifacts["Contents"]["1"];
        plain["ID"] = 50;
        // The braces make a list with the single entry 0, which stands for no skill.
        for (auto& attribute : plain["Attributes"])
            attribute["Skill"] = {0};
        artifacts["Contents"]["50"] = plain;
        rows.Load<Config::ArtifactTable>(artifacts.dump());

        // The default broker is shared by the whole process and the handlers capture this fixture,
        // so both subscriptions are kept and disposed in TearDown.
        skills =
            platform::rx::MessageBroker::Default().Receive<Data::MessageParamSkillData>().Subscribe(
                [this](const Data::MessageParamSkillData& m) { heard.push_back(m); });
        buffs = platform::rx::MessageBroker::Default()
                    .Receive<Data::MessageParamBuffChange>()
                    .Subscribe([this](const Data::MessageParamBuffChange&) { ++buffMessages; });
    }
    void TearDown() override {
        // The subscriptions end first, so that nothing sent while the character and the targets
        // are taken down reaches the fixture.
        skills.Dispose();
        buffs.Dispose();
        TowerUserData::SetInstance(nullptr);
        TowerTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    // A tower record: level 3, artifact 1 at level 2, a rune skill in slot 1, two supporters,
    // one passive and a box.
    static TowerCharacterDataProto Record() {
        TowerCharacterDataProto r;
        r.set_id(77);
        r.set_currentlevel(3);
        r.set_floor(12);
        r.set_bestfloor(30);
        r.mutable_artifact()->set_id(1);
        r.mutable_artifact()->set_level(2);
        r.mutable_skill1()->set_id(1);
        r.mutable_skill1()->set_level(2);
        // With a rune in the slot, the skill message carries 1201 and not the skill's ID 1.
        r.mutable_skill1()->set_rune(1201);
        r.mutable_supporter1()->set_id(1001);
        // Supporter 2 is present with ID 0 and supporter 3 is not set at all; both read back as 0.
        r.mutable_supporter2()->set_id(0);
        auto* passive = r.add_passiveskills();
        passive->set_id(1);
        passive->set_level(1);
        r.add_towerboxes()->set_id(5);
        return r;
    }
    std::shared_ptr<TowerUserData> Filled() {
        auto tower = std::make_shared<TowerUserData>();
        // Becomes the current instance before the record is read in.
        TowerUserData::SetInstance(tower);
        tower->InitWithProto(Record());
        return tower;
    }

    std::shared_ptr<Targets> targets = std::make_shared<Targets>();
    TableRows rows;
    std::vector<Data::MessageParamSkillData> heard;
    int buffMessages = 0;
    platform::rx::Disposable skills;
    platform::rx::Disposable buffs;
};

TEST_F(TowerUserDataTest, FirstUpdateSetsValuesWithoutAHintAndEqualPowerShowsNone) {
    auto tower = Filled();
    tower->UpdateBuffData();
    EXPECT_GT(tower->CombatPoint()->Value(), 0.0);
    EXPECT_FALSE(tower->Buffs()->empty());
    EXPECT_EQ(buffMessages, 1);
    EXPECT_TRUE(targets->titles.empty());  // nothing before
    // Nothing has changed since the first update, so there is no hint, but the buff message is
    // sent again.
    tower->UpdateBuffData();
    EXPECT_TRUE(targets->titles.empty());  // the same power
    EXPECT_EQ(buffMessages, 2);
}

TEST_F(TowerUserDataTest, HintRowsOfRemovedBuffs) {
    auto tower = Filled();
    tower->UpdateBuffData();
    // The power that the tables give for this record; each later update must come back to it.
    const double point = tower->CombatPoint()->Value();
    *tower->Buffs() = {BuffData(990, 50.0f), BuffData(991, 0.05f)};
    // With the stored power 100 too high, the recalculation looks like a loss, and the title
    // becomes "-100".
    tower->CombatPoint()->SetValue(point + 100);
    tower->UpdateBuffData();
    ASSERT_EQ(targets->titles.size(), 1u);
    EXPECT_EQ(targets->titles[0], "-100");
    ASSERT_GE(targets->rows.size(), 2u);
    const auto n = targets->rows.size();
    // Removed buffs come last in the rows. The whole amount, 50, is written without a sign,
    // whereas the fraction 0.05 becomes "-5%".
    EXPECT_EQ(targets->rows[n - 2], (BattlePointChange{false, "BP_990", "50"}));
    EXPECT_EQ(targets->rows[n - 1], (BattlePointChange{false, "BP_991", "-5%"}));
    EXPECT_TRUE(targets->rows[0].IsAdd);  // the buffs now held are added ones

    targets->canPop = false;  // values still move, no hint
    *tower->Buffs() = {BuffData(990, 50.0f)};
    // Moves the stored power away from the real one, so the last check proves that the update
    // wrote it back even with hints switched off.
    tower->CombatPoint()->SetValue(0);
    tower->UpdateBuffData();
    EXPECT_EQ(targets->titles.size(), 1u);
    EXPECT_EQ(tower->CombatPoint()->Value(), point);
}

TEST_F(TowerUserDataTest, TowerModeSendsSkillMessagesAndLevelChangesGiveAHint) {
    auto tower = Filled();
    EXPECT_TRUE(heard.empty());  // not in the tower mode
    // Entering the mode sends the state of all three slots at once, without any skill having
    // changed.
    targets->mode->SetValue(25);
    // Slot 1 twice (level, rune), slots 2 and 3 empty once each.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].skillId, 1201u);
    // The index in the message counts from 0, so slot 1 is index 0.
    EXPECT_EQ(heard[0].skillIndex, 0);
    EXPECT_TRUE(heard[0].IsTowerBuff);
    ASSERT_TRUE(heard[0].childSkills);
    EXPECT_EQ(heard[2].skillIndex, 1);
    EXPECT_EQ(heard[2].skillId, 0u);
    EXPECT_FALSE(heard[2].childSkills);

    // There is no call to UpdateBuffData here: in the tower mode the level change from 3 to 4
    // brings the new power and its hint by itself.
    tower->CurrentLevel()->SetValue(4);
    ASSERT_EQ(targets->titles.size(), 1u);
    EXPECT_EQ(targets->titles[0].front(), '+');

    heard.clear();
    auto plain = std::make_shared<ArtifactData>();
    plain->SetID(50);
    plain->Level()->SetValue(1);
    tower->Artifact()->SetValue(plain);
    ASSERT_EQ(heard.size(), 1u);
    // The artifact's skill uses index 3, after the slots 0 to 2. Artifact 50 has no skill, so the
    // message carries ID 0 and no child skills.
    EXPECT_EQ(heard[0].skillIndex, 3);
    EXPECT_EQ(heard[0].skillId, 0u);
    EXPECT_FALSE(heard[0].childSkills);

    targets->mode->SetValue(1);  // left: no more watching
    // Cleared after the mode change, so that only messages caused by the skill change below would
    // count.
    heard.clear();
    tower->Skill(2)->SetValue(Skill(14, 1));
    EXPECT_TRUE(heard.empty());
}

TEST_F(TowerUserDataTest, ViewAndPlayerModelForm) {
    auto tower = Filled();
    EXPECT_EQ(tower->GetRank(), 3u);
    EXPECT_EQ(tower->GetSupporters(), (std::array<std::uint32_t, 3>{1001, 0, 0}));
    EXPECT_EQ(tower->GetSupporterRanks()[1], 0u);
    EXPECT_EQ(tower->GetPassiveSkills(),
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 1}}));
    EXPECT_EQ(tower->CachedTowerBoxes().size(), 1u);
    // Raises the best floor from 30 to 31, which the player-model form below must pick up.
    tower->StateSink().SetBestFloor(31);

    // The gender is not part of the tower record; the form takes it from the signed-in player.
    UserData::Instance().Gender()->SetValue(1);
    // True asks for the best floor, 31, and false further down for the current one, 12.
    const auto best = tower->ToUserData(true);
    EXPECT_EQ(best->Floor()->Value(), 31u);
    // Level reads 4 while the record's current level is 3, so it must not be confused with
    // CurrentLevel.
    EXPECT_EQ(best->Level()->Value(), 4u);
    EXPECT_EQ(best->ID()->Value(), 77u);
    EXPECT_EQ(best->Gender()->Value(), 1u);
    const auto current = tower->ToUserData(false);
    EXPECT_EQ(current->Floor()->Value(), 12u);
    // The form holds the same live values as the tower character, so a change made after it was
    // built shows in it too.
    tower->CurrentLevel()->SetValue(9);
    EXPECT_EQ(current->CurrentLevel()->Value(), 9u);  // shared
    EXPECT_EQ(current->Skill(1)->Value(), tower->Skill(1)->Value());
}

// A record may come without an artifact. Its ID and level then read 0, and the other parts still
// give a power above zero.
TEST_F(TowerUserDataTest, WithoutAnArtifactItsPartIsSkipped) {
    auto record = Record();
    record.clear_artifact();
    auto tower = std::make_shared<TowerUserData>();
    TowerUserData::SetInstance(tower);
    tower->InitWithProto(record);
    EXPECT_EQ(tower->GetArtifactId(), 0u);
    EXPECT_EQ(tower->GetArtifactLevel(), 0u);
    tower->UpdateBuffData();
    EXPECT_GT(tower->CombatPoint()->Value(), 0.0);
}

TEST_F(TowerUserDataTest, ReplyHostServesTheCurrentTowerCharacter) {
    TowerReplyHost host;
    // No tower character exists until the host creates one from a record.
    EXPECT_EQ(host.TowerState(), nullptr);
    ITowerStateSink& sink = host.CreateTowerState(Record());
    EXPECT_EQ(host.TowerState(), &sink);
    // Slots count from 0 here, and the result is the skill's own ID 1, not its rune 1201. An empty
    // slot gives no value instead of 0.
    EXPECT_EQ(sink.SkillIdInSlot(0), std::optional<std::uint32_t>(1));
    EXPECT_FALSE(sink.SkillIdInSlot(1));
    TowerPassiveProto passive;
    passive.set_id(2);
    passive.set_level(1);
    sink.AddPassive(passive);
    EXPECT_TRUE(sink.HasPassive(2));
    sink.SetPassiveLevel(2, 3);
    // Read from the current instance, which shows that the sink writes to that character and not
    // to a copy.
    EXPECT_EQ(TowerUserData::Instance()->CachedPassiveSkill().at(2)->Level()->Value(), 3u);
    // This floor goes to the player's own store, not to the tower character.
    host.SetTowerFloor(40);
    EXPECT_EQ(UserData::Instance().TowerFloor(), 40);
    host.ClearTowerState();
    // Clearing leaves an instance in place with its floor back at 0, so callers can still read
    // from it.
    EXPECT_EQ(TowerUserData::Instance()->Floor()->Value(), 0u);
}

TEST_F(TowerUserDataTest, UninstalledModeIsLoggedAndTheValuesStay) {
    TowerTargets::Install(nullptr);
    // Starts before the character is filled, because that is when the missing mode is logged.
    LogCapture log;
    auto tower = Filled();
    EXPECT_EQ(tower->Floor()->Value(), 12u);
    ASSERT_EQ(log.Of(platform::LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
