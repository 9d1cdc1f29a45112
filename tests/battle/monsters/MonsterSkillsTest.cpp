// Monster skills with the monster manager: the skill list a monster row gives, and summoning: the
// placement on the arc and the ring, short of a wall, nothing for a count of 0 or a dead summoner,
// the tower's and the other modes' preparation, the list of the summoned and their removal, and a
// summon row naming no monster or no safe asset.
#include <cmath>

#include "MonsterFixture.h"
#include "Configs/TowerStage.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/monster/Skill3000.h"
#include "battle/skills/monster/SummonSeams.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerStageTable.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Physics.h"
#include "state/model/UserData.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// The hero stands at z = 6 in every test, which is the centre the ring of summons is measured
// from. Monsters are made by Summoner, and their skill is read back through Summons.
class MonsterSkillsTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        ControlledHero({0, 0, 6});
    }
    void TearDown() override {
        // The seams and the tower instance are shared by the whole process, so what the tower test
        // installs would otherwise reach the tests after it.
        SummonSeams::Reset();
        TowerUserData::SetInstance(nullptr);
        MonsterFixture::TearDown();
    }
    // Monster 150 (from 101) casting class `id` (3000 or 3001) with V[0] {monster, count}.
    // `rows`: further monster rows of the patch.
    Monster* Summoner(std::uint32_t id, int monster, int count, const Vector3& at = {},
                      const std::string& rows = {}) {
        // Both tables are patched before Spawn, since the monster is prepared from them. For
        // monster 101 and count 2 the skill's first value list becomes [101, 2].
        PatchRows<Config::SkillTable>(
            "{\"" + std::to_string(id) + "\": {\"SkillId\": " + std::to_string(id) +
                ", \"IsShaking\": 1, \"Properties\": [{\"SkillLevel\": 1, \"SkillValue\": "
                "[{\"Order\": 1, \"Value\": [" +
                std::to_string(monster) + ", " + std::to_string(count) + "]}]}]}}",
            "3000");
        // The further rows are pasted in after a comma, so they must be bare JSON members such as
        // "151": {...}, without braces around them.
        PatchMonsters(R"({"150": {"ID": 150, "Skill": [{"SkillID": )" + std::to_string(id) +
                      R"(, "InitialCD": 0}]})" + (rows.empty() ? "" : ", " + rows) + "}");
        return Spawn(150, at, Monster::MoveRule::near, 3);
    }
    // Serves 3000 and 3001 alike, and gives null if the first skill is of another class.
    static Skill3000* Summons(Monster& m) {
        return dynamic_cast<Skill3000*>(m.person()->personSkill()->SkillAt(0));
    }
    // Casts and runs to the summon moment.
    static void Cast(Monster& m) {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(m.person()->TryUseSkill(0));
        // 21 frames are 0.7 s. The summon moment lies after frame 17, as the cast test below
        // shows.
        Steps(21);
    }
    // Height is left out; only the place on the floor counts.
    static void ExpectAt(const Vector3& at, float x, float z) {
        EXPECT_NEAR(at.x, x, 1e-3f);
        EXPECT_NEAR(at.z, z, 1e-3f);
    }
};

TEST_F(MonsterSkillsTest, ARowGivesSkillThenSpecialEntriesAtLevelOneThenTheExtrasAtZero) {
    PatchMonsters(R"({"150": {"ID": 150,
        "Skill": [{"SkillID": 5003, "InitialCD": 2.5}, {"SkillID": 0, "InitialCD": 9},
                  {"SkillID": 2000, "InitialCD": 1}],
        "SpecialSkill": [{"SkillID": 3000, "InitialCD": 4}]}})");
    auto* monster = manager->TakeMonster(Row(150));
    // A 0 is dropped from the extras just as from the row's own list, where its cooldown of 9
    // disappears with it.
    const std::vector<std::uint32_t> extra{0, 2004};
    ASSERT_TRUE(manager->MonsterInitData(*monster, Row(150), &extra, 1, 1, nullptr, 1, 1, 1));
    std::vector<std::uint32_t> ids;
    std::vector<float> cds;
    for (const auto& entry : *monster->person()->personSkill()->AllSkills()) {
        ids.push_back(entry->ID);
        cds.push_back(entry->InitCD);
        EXPECT_EQ(entry->level, 1);
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{5003, 2000, 3000, 2004}));
    // Extras bring no cooldown of their own and get 0.
    EXPECT_EQ(cds, (std::vector<float>{2.5f, 1, 4, 0}));
}

TEST_F(MonsterSkillsTest, SummonsStandOnTheArcBehindOrTheRingAroundTheTarget) {
    const float d = 0.017453292f;
    auto* one = Summoner(3000, 101, 1);
    // The points can be asked for without a cast, so the placement is tested without spawning
    // anything.
    auto points = Summons(*one)->GetSpawnedPoints();
    ASSERT_EQ(points.size(), 1u);
    ExpectAt(points[0], 0, -4);

    auto* three = Summoner(3000, 101, 3, {10, 0, 0});
    points = Summons(*three)->GetSpawnedPoints();
    ASSERT_EQ(points.size(), 3u);
    // The angles are -30, -90 and -150 degrees at a distance of 4, so the middle one is straight
    // behind at (10, -4) and the first at about (13.46, -2).
    for (int i = 0; i < 3; ++i)
        ExpectAt(points[i], 10 + 4 * std::cos(-(30 + 60.0f * i) * d),
                 4 * std::sin(-(30 + 60.0f * i) * d));

    auto* ring = Summoner(3001, 101, 4, {-10, 0, 0});
    auto* target = roster.ControllPlayer->person;
    ring->PesonAtk()->SetTargetPerson(target);
    points = Summons(*ring)->GetSpawnedPoints();
    ASSERT_EQ(points.size(), 4u);
    // Distance 7 around the hero at (0, 6), wherever the summoner stands: the first point is at
    // about (6.06, 2.5).
    for (int i = 0; i < 4; ++i)
        ExpectAt(points[i], 7 * std::cos(-(30 + 90.0f * i) * d),
                 6 + 7 * std::sin(-(30 + 90.0f * i) * d));
    // The ring has no centre without a target, so there are no points at all.
    ring->PesonAtk()->SetTargetPerson(nullptr);
    EXPECT_TRUE(Summons(*ring)->GetSpawnedPoints().empty());
}

TEST_F(MonsterSkillsTest, ASummonBehindStopsShortOfAWallTwoBehind) {
    auto map = platform::MapAsset::Load("Maps/BattleFloor");
    ASSERT_NE(map, nullptr);
    map->Instantiate();
    // Brings the new map's colliders into the physics scene before the wall is searched for.
    platform::Physics::SyncTransforms();
    auto* summoner = Summoner(3000, 101, 1, {0, 0, -8});  // the south wall's face is at -10
    const auto points = Summons(*summoner)->GetSpawnedPoints();
    ASSERT_EQ(points.size(), 1u);
    // About 1.436 behind the summoner, so z is near -9.436. On open floor it would be 4 behind, at
    // -12 and beyond the wall.
    EXPECT_NEAR(points[0].z, -8 - (std::sqrt(5.0f) - 0.8f), 1e-3f);
}

TEST_F(MonsterSkillsTest, ACastSummonsItsCountOfTheGroupWokenAndShakesEvenForNone) {
    auto& shakes = Record<MessageParamCameraShake>();
    auto* none = Summoner(3000, 101, 0);
    Cast(*none);
    EXPECT_TRUE(Summons(*none)->Spawned().empty());
    // The shake belongs to the cast and not to the summons, so it comes even for a count of 0.
    EXPECT_EQ(shakes.size(), 1u);

    auto* two = Summoner(3000, 102, 2, {3, 0, 0});
    // Counted after both summoners are spawned, so the difference is the summons alone.
    const auto before = manager->CurrentMonsters().size();
    ASSERT_TRUE(two->person()->TryUseSkill(0));
    Steps(17);  // 0.57 s: not yet
    EXPECT_TRUE(Summons(*two)->Spawned().empty());
    Steps(4);
    const auto& spawned = Summons(*two)->Spawned();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(manager->CurrentMonsters().size(), before + 2);
    for (int i = 0; i < 2; ++i) {
        auto* m = spawned[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(m->type, Monster::MonsterType::bossSpawned);
        EXPECT_EQ(m->GroupId(), 3);
        // Named after group and index, here 3-0 and 3-1.
        EXPECT_EQ(m->GetGameObject()->Name(), "3-" + std::to_string(i));
        EXPECT_FALSE(m->sleep);
        EXPECT_EQ(m->Rank(), two->Rank());
        // Rank comes from the summoner, but the level comes from the user's own.
        EXPECT_EQ(m->person()->PersonAttr()->Level(), UserData::Instance().Level()->Value());
    }
}

TEST_F(MonsterSkillsTest, ASummonerDeadBeforeTheMomentSummonsNothing) {
    auto* summoner = Summoner(3000, 101, 2);
    ASSERT_TRUE(summoner->person()->TryUseSkill(0));
    Steps(5);
    summoner->person()->Death(nullptr, Person::DeathReason::RealHurt);  // its object is pooled
    // 25 frames since the cast, well past the summon moment, so a summon that was still pending
    // would have appeared.
    Steps(20);
    for (auto* m : manager->CurrentMonsters())
        EXPECT_NE(m->type, Monster::MonsterType::bossSpawned);
}

TEST_F(MonsterSkillsTest, InTheTowerSummonsTakeTheFloorsStageAndBuffs) {
    PatchRows<Config::TowerStageTable>(
        R"({"12": {"Floor": 12, "Monsters": {"MonsterLv": 3, "MonsterExtraSkill": [2000]}}})",
        "10");
    auto tower = std::make_shared<TowerUserData>();
    // The floor picks the stage row patched above and is also what the buff seam is asked for.
    tower->Floor()->SetValue(12);
    TowerUserData::SetInstance(tower);
    std::vector<std::uint32_t> floors;
    SummonSeams::InstallTowerExBuffs([&floors](std::uint32_t floor) {
        floors.push_back(floor);
        return std::vector<BuffData>{{119, 0.25f}};
    });
    // Spawned before the mode changes, so only the cast runs in tower mode.
    auto* summoner = Summoner(3000, 101, 1);
    flow.mode = GameMode::TowerUlmarch;
    Cast(*summoner);
    ASSERT_EQ(Summons(*summoner)->Spawned().size(), 1u);
    auto* summoned = Summons(*summoner)->Spawned()[0].Get();
    EXPECT_EQ(floors, (std::vector<std::uint32_t>{12}));
    // The stage's MonsterLv of 3 gives level 4 and rank 3.
    EXPECT_EQ(summoned->person()->PersonAttr()->Level(), 4u);
    EXPECT_EQ(summoned->Rank(), 3u);
    // 0.25 from the seam and at least 0.15 from skill 2000, so 0.40 or more; either one alone
    // would fall short.
    EXPECT_GE(summoned->person()->PersonAttr()->BuffValue(119), 0.25f + 0.15f);  // buff and 2000
    const auto& skills = *summoned->person()->personSkill()->AllSkills();
    ASSERT_GT(skills.Count(), 0);
    EXPECT_EQ(skills[skills.Count() - 1]->ID, 2000u);
}

TEST_F(MonsterSkillsTest, TheSkillTakesItsLivingSummonsAlongAndForgetsTheDeadAtTheNextCast) {
    auto* summoner = Summoner(3000, 101, 3);
    Cast(*summoner);
    auto* skill = Summons(*summoner);
    ASSERT_EQ(skill->Spawned().size(), 3u);
    // Copied out because the skill changes its own list at the next cast.
    std::vector<Monster*> summoned;
    for (const auto& m : skill->Spawned())
        summoned.push_back(m.Get());
    summoned[0]->person()->Death(nullptr, Person::DeathReason::RealHurt);
    Steps(30);  // the first cast's exit
    // Without this the cooldown of the first cast would refuse the second.
    skill->CurrentCd()->Reset();
    Cast(*summoner);
    // 3 - 1 + 3 = 5. The dead summon is dropped only when the skill is cast again.
    EXPECT_EQ(skill->Spawned().size(), 5u);  // the dead one dropped, three new
    const auto current = manager->CurrentMonsters();
    skill->SkillDestroy();
    const auto after = manager->CurrentMonsters();
    // Starts at 1 because the first summon was killed by hand above and is no longer the skill's
    // to remove.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(summoned[i]->GetGameObject()->ActiveSelf()) << i;  // back in the pool
        EXPECT_EQ(summoned[i]->person()->HP(), 0) << i;
        EXPECT_EQ(std::count(after.begin(), after.end(), summoned[i]), 0) << i;
    }
    // The two survivors of the first cast and the three of the second go; the summoner stays.
    EXPECT_EQ(after.size(), current.size() - 5);
}

TEST_F(MonsterSkillsTest, ASummonOfNoMonsterOrOfAnUnsafeAssetSummonsNothing) {
    auto* missing = Summoner(3000, 999, 2);
    // The error is already logged when the summoner is prepared, before any cast.
    EXPECT_EQ(ErrorsWith("没有key为999的怪物信息"), 1);
    // The cast itself still succeeds, since Cast asserts that; only the summoning yields nothing.
    Cast(*missing);
    EXPECT_TRUE(Summons(*missing)->Spawned().empty());

    // Row 151 exists, but its asset name leads out of its folder, so it is refused like a missing
    // row.
    auto* unsafe =
        Summoner(3000, 151, 2, {}, R"("151": {"ID": 151, "Animation": "../Characters/Player"})");
    EXPECT_EQ(ErrorsWith("no safe asset name"), 1);
    Cast(*unsafe);
    EXPECT_TRUE(Summons(*unsafe)->Spawned().empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
