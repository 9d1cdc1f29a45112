// The monster manager on the forest map's ring of rooms with a recording generator: the next wave's
// room and point, the modes and monsters after which none comes, a generator that keeps refusing,
// the rank cap and skills of a prepared monster, door entries, ground marks, rows and rooms it
// cannot serve, and the reset.
#include "MonsterFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;
using Type = Monster::MonsterType;

// Each test starts on the loaded forest map with the hero at room1's player spawn point and a
// generator callback that answers with monster 101. Tests that need other behaviour replace
// generator.spawn, set generator.answer or load another map, and SetUp puts the defaults back for
// the next test.
class MonsterManagerTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        LoadMap("Map_Forest");
        // Rooms can be found by name only once the map is loaded, and room1 must be set before the
        // hero, who is placed at its spawn point.
        room1 = RoomNamed("Room1");
        room2 = RoomNamed("Room2");
        room3 = RoomNamed("Room3");
        hero = ControlledHero(room1->SpawnPosPlayer()->Position());
        generator.spawn = [this](platform::Transform& place) {
            return Spawn(101, place.Position());
        };
    }

    // The hero is named as the killer. The death of the last monster is what makes the manager ask
    // the generator for the next wave, so after this call the recorded calls may have grown.
    void KillAll() {
        for (auto* monster : manager->CurrentMonsters())
            monster->person()->Death(hero->person(), Person::DeathReason::Normal);
    }

    Room* room1 = nullptr;
    Room* room2 = nullptr;
    Room* room3 = nullptr;
    Player* hero = nullptr;
};

// Four seeds vary the choice of room, so the expectations state what must hold for every choice
// rather than one particular room.
TEST_F(MonsterManagerTest, TheLastMonsterOfAWaveSpawnsTheNextOneRoomOnNearTheHero) {
    for (std::int32_t seed : {1, 7, 11, 23}) {
        BattleServices::BeginBattle(seed);
        // Manager and recorder are both emptied for each seed, so that calls[0] is the opening
        // wave and calls[1] the one that follows it.
        manager->ClearAndReset();
        generator.calls.clear();
        // The start room only counts as the room left behind: it becomes lastRoom and the wave
        // goes to another one. GenerateMonsterAtStartRoom, used further down, fills the given room
        // itself.
        manager->GenerateMonsterForStartRoom(room1, 1);
        ASSERT_EQ(generator.calls.size(), 1u);
        // Read before KillAll, because the next wave overwrites currentRoom.
        Room* first = manager->currentRoom.Get();
        EXPECT_NE(first, room1) << seed;  // next to the start room
        EXPECT_EQ(manager->lastRoom.Get(), room1);
        KillAll();
        ASSERT_EQ(generator.calls.size(), 2u) << seed;
        const auto& next = generator.calls[1];
        // Linked to the current room, never back to the last one; the big room's second group
        // counts as one step on.
        const auto connected = first->ConnectedRooms();
        EXPECT_NE(next.room, room1) << seed;
        EXPECT_TRUE(next.room == first ||
                    std::find(connected.begin(), connected.end(), next.room) != connected.end());
        // The hero has not moved since SetUp, so this measures from room1's player spawn point.
        EXPECT_LE(Vector3::Distance(next.point->Position(), hero->GetTransform()->Position()), 30);
        EXPECT_EQ(manager->currentRoom.Get(), next.room);
    }
}

TEST_F(MonsterManagerTest, NoNextWaveInSpecialFlowsSomeModesOrAfterABoss) {
    // One row of the table: a change to the flow, the type of the monster that dies, and whether a
    // further wave is expected. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    struct Case {
        const char* name;
        void (*set)(FakeFlow&);
        Type type;
        bool next;
    };
    const Case cases[] = {
        {"main", [](FakeFlow&) {}, Type::normal, true},
        {"encounter", [](FakeFlow& f) { f.inEncounter = true; }, Type::normal, false},
        {"hunter", [](FakeFlow& f) { f.inHunter = true; }, Type::normal, false},
        {"tower", [](FakeFlow& f) { f.mode = GameMode::TowerUlmarch; }, Type::normal, false},
        {"tutorial", [](FakeFlow& f) { f.mode = GameMode::Tutorial; }, Type::normal, false},
        {"tutorial 2", [](FakeFlow& f) { f.mode = GameMode::Tutorial2; }, Type::normal, false},
        {"boss", [](FakeFlow&) {}, Type::boss, false},
    };
    auto& cleared = Record<MessageParamKillAllMonster>();
    for (const auto& c : cases) {
        // The flow is shared by all rows, so each starts again from the main mode; otherwise the
        // encounter flag would still be set in the hunter row.
        flow.inEncounter = flow.inHunter = false;
        flow.mode = GameMode::Ulmarch;
        c.set(flow);
        manager->ClearAndReset();
        generator.calls.clear();
        cleared.clear();
        auto* point = room2->MonsterPos(0);
        // The monster is spawned by hand and GeneratePostProc then reports its room and point, so
        // the generator has no call on record before the death. The one call expected in the main
        // row is therefore the next wave's.
        auto* monster = Spawn(101, point->Position(), Monster::MoveRule::near, 0, c.type);
        manager->GeneratePostProc(room2, point);
        monster->person()->Death(hero->person(), Person::DeathReason::Normal);
        EXPECT_EQ(generator.calls.size(), c.next ? 1u : 0u) << c.name;
        // The message that all monsters are dead does not depend on a next wave: the hunter row
        // expects 0 generator calls but 1 message. Only the boss row expects neither.
        EXPECT_EQ(cleared.size(), c.type == Type::boss ? 0u : 1u) << c.name;
    }
}

TEST_F(MonsterManagerTest, AGeneratorThatKeepsRefusingIsAskedElevenTimesAndTheWaveIsDropped) {
    auto& spawns = Record<MessageParamSpawnNewMonsters>();
    generator.answer = false;
    // The last argument is the count the retries start from. With 0, the attempts run from 0 to 10
    // inclusive, which makes 11 calls before the error is logged.
    manager->GenerateMonsterAtNearestPoint(room1, room2, 0);
    EXPECT_EQ(generator.calls.size(), 11u);  // counts 0 to 10
    EXPECT_EQ(ErrorsWith(" too many call GenerateMonsterAtNearestRoom!"), 1);
    EXPECT_TRUE(spawns.empty());
}

TEST_F(MonsterManagerTest, APreparedMonstersRankStaysWithinEveryBuffsLevelsAndSkillZeroIsSkipped) {
    auto buffs = nlohmann::json::parse(platform::Files::ReadAllText(
        TestSupport::TableRows::SampleFile(Config::BuffsPropertyTable::TableName())));
    auto& first = buffs["Contents"]["13"]["BuffValue"];  // the first buff of a normal monster
    // Indexes 0 to 4 stay, so this buff has no value for a rank above 5.
    first.erase(first.begin() + 5, first.end());         // levels 1 to 5
    // The shortened table must be in place before MonsterInitData reads the levels.
    tables.Load<Config::BuffsPropertyTable>(buffs.dump());

    auto* monster = manager->TakeMonster(Row(103));
    const std::vector<std::uint32_t> extra{0, 3003};
    // Rank 7 is asked for, but the shortened buff ends at 5, so the whole monster is held to rank
    // 5 and not just that one buff.
    ASSERT_TRUE(manager->MonsterInitData(*monster, Row(103), &extra, 1, 7, nullptr, 1, 1, 1));
    EXPECT_EQ(monster->Rank(), 5u);
    // The second buff (105) is taken at rank 5 too: 180, not 240 at 7.
    EXPECT_FLOAT_EQ(monster->person()->PersonAttr()->BuffValue(105), 180);
    std::vector<std::uint32_t> ids;
    for (const auto& entry : *monster->person()->personSkill()->AllSkills())
        ids.push_back(entry->ID);
    // Row 103 adds no skill of its own here, and the 0 in the extras leaves no empty entry behind.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{3003}));
}

// Monster 106 plays the endless aura of 5007 on itself when it is prepared.
TEST_F(MonsterManagerTest, AMonsterBackInItsPoolLeavesItsAuraThereAndComesBackWithItsOwnOnly) {
    constexpr const char* aura = "Client/Characters/skilleffect_5007";
    auto* first = Spawn(106, room1->SpawnPosPlayer()->Position());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(effects->UsingCount(aura), 1u);
    manager->Dismiss(*first);
    EXPECT_EQ(effects->UsingCount(aura), 0u);
    const auto idle = effects->Idle(aura);
    ASSERT_EQ(idle.size(), 1u);
    // Kept to show further down that the very same aura object is used again, not merely an equal
    // one.
    platform::GameObject* look = idle.front();
    // An aura still hanging under the pooled monster would come back with it and stand beside the
    // newly played one.
    EXPECT_FALSE(look->GetTransform()->IsChildOf(first->GetTransform()));

    // The same object again carries one aura: its own, out of the aura's pool.
    auto* again = Spawn(106, room1->SpawnPosPlayer()->Position());
    // The pool has to hand back the same monster, or the checks below would say nothing about
    // leftovers on a reused object.
    ASSERT_EQ(again, first);
    EXPECT_EQ(effects->UsingCount(aura), 1u);
    EXPECT_TRUE(effects->Idle(aura).empty());
    EXPECT_TRUE(look->GetTransform()->IsChildOf(again->GetTransform()));
    EXPECT_TRUE(look->ActiveInHierarchy());
}

TEST_F(MonsterManagerTest, TheDoorOfTheRoomTheHeroStaysInWakesNothing) {
    // The wave is generated before the battle counts as started and is still asleep when the first
    // door message arrives.
    flow.started = false;
    manager->GenerateMonsterAtStartRoom(room1, 1);
    // The asleep check is also true for an empty list, so there must be monsters for it to mean
    // something.
    ASSERT_FALSE(manager->CurrentMonsters().empty());
    flow.started = true;
    auto& broker = platform::rx::MessageBroker::Default();
    const auto asleep = [this] {
        bool all = true;
        for (auto* m : manager->CurrentMonsters())
            all = all && m->sleep;
        return all;
    };
    // The hero is already in room1, so this entry is no change of room. Only after room2 has been
    // entered does the same message count as coming in and wake the wave.
    broker.Publish(MessageParamEnterDoor{room1});
    EXPECT_TRUE(asleep());
    broker.Publish(MessageParamEnterDoor{room2});
    EXPECT_TRUE(asleep());
    broker.Publish(MessageParamEnterDoor{room1});
    // Proves that at least one monster woke, not that all did.
    EXPECT_FALSE(asleep());
}

TEST_F(MonsterManagerTest, MarkingTheGroundTwiceMarksEachMonsterOnce) {
    std::vector<Monster*> monsters;
    // One monster for each place under the room's first point, so they stand on different ground.
    for (auto* place : room3->MonsterPoints().front()->Children())
        monsters.push_back(Spawn(101, place->Position()));
    manager->UpdateGraph();
    manager->UpdateGraph();
    ASSERT_EQ(manager->AppliedGuos().size(), monsters.size());
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        // The entries follow the order in which the monsters were spawned.
        EXPECT_EQ(manager->AppliedGuos()[i].bounds, monsters[i]->Guo()->Bounds());
        EXPECT_EQ(manager->AppliedGuos()[i].setTag, 1);
    }
    monsters[0]->GetTransform()->SetPosition(monsters[0]->GetTransform()->Position() +
                                             Vector3{0, 0, 1});
    manager->UpdateGraph();
    // Only the moved monster gets another entry. Its old one stays in the list until
    // RestoreUpdateGraph, so three monsters would give four entries.
    EXPECT_EQ(manager->AppliedGuos().size(), monsters.size() + 1);  // its new ground
    manager->RestoreUpdateGraph();
    EXPECT_TRUE(manager->AppliedGuos().empty());
}

TEST_F(MonsterManagerTest, RowsTheTablesCannotServeAreLeftOutWithOneErrorEachAndTheWaveGoesOn) {
    PatchMonsters(R"({"901": {"ID": 901, "Animation": "NoSuchBody"},
                      "902": {"ID": 902, "AttackValue": {"AttackPerSecond": 99}},
                      "903": {"ID": 903, "Ratio": null}})");
    std::vector<std::uint32_t> ids{101, 901, 902, 903};
    // Hands out one row per call and null once the list is used up, so each row is tried exactly
    // once.
    generator.spawn = [this, &ids](platform::Transform& place) -> Monster* {
        if (ids.empty())
            return nullptr;
        const auto id = ids.front();
        ids.erase(ids.begin());
        return Spawn(id, place.Position());
    };
    manager->GenerateMonsterAtStartRoom(room1, 1);
    const auto monsters = manager->CurrentMonsters();
    ASSERT_EQ(monsters.size(), 2u);  // 101 and 903
    EXPECT_EQ(ErrorsWith("Monster 901"), 1);
    EXPECT_EQ(ErrorsWith("Monster 902"), 1);
    // The specific error is the only one: the general message must not follow for the same row.
    EXPECT_EQ(ErrorsWith("Init monster Err"), 0);
    EXPECT_EQ(manager->currentRoom.Get(), room1);
    // Without a ratio block: armour and resistance as a ratio of 1 leaves them.
    for (std::uint32_t id : {137u, 138u}) {
        EXPECT_FLOAT_EQ(monsters[1]->person()->PersonAttr()->BuffValue(id),
                        monsters[0]->person()->PersonAttr()->BuffValue(id));
    }
}

TEST_F(MonsterManagerTest, ARoomWithoutMonsterPointsFailsItsGenerationWithOneError) {
    LoadMap("BattleFloor");  // rooms without spawn kinds
    auto& spawns = Record<MessageParamSpawnNewMonsters>();
    generator.calls.clear();
    // The room is looked up again because the members set in SetUp belong to the forest map.
    manager->GenerateMonsterForStartRoom(RoomNamed("Room1"), 1);
    // The missing point is noticed before the generator is asked.
    EXPECT_TRUE(generator.calls.empty());
    EXPECT_EQ(ErrorsWith("Room1 has no monster spawn point"), 1);
    EXPECT_TRUE(spawns.empty());
}

TEST_F(MonsterManagerTest, ClearAndResetReturnsTheMonstersAndKeepsTheGenerator) {
    manager->Init();
    manager->GenerateMonsterAtStartRoom(room1, 1);
    // A value other than 0, so that the reset can be seen to clear it.
    manager->KillMonsterCount.SetValue(4);
    // Copied before the reset empties the manager's list, to check each monster's return to the
    // pool afterwards.
    const auto monsters = manager->CurrentMonsters();
    manager->ClearAndReset();
    Step();
    EXPECT_TRUE(manager->CurrentMonsters().empty());
    EXPECT_TRUE(roster.CurrentMonsters.empty());
    EXPECT_EQ(manager->KillMonsterCount.Value(), 0);
    EXPECT_EQ(manager->currentRoom.Get(), nullptr);
    for (auto* m : monsters)
        EXPECT_TRUE(BackInPool(*m));
    manager->Init();
    // One start for each Init. The second reaches the same generator although nobody installed it
    // again after the reset.
    EXPECT_EQ(generator.starts, 2);
}

}  // namespace
}  // namespace Orvex::Data::Test
