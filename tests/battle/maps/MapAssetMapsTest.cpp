// The map loader over the map assets: the sample maps' rings of rooms with their points, doors and
// fog plane, their navmeshes as the baker makes them, start rooms and spawn points drawn from the
// battle stream, faulty assets refused with the map kept, and doors that hear the controlled hero
// only.
#include <exception>
#include <set>

#include "battle/actors/BattleMessages.h"
#include "battle/maps/Door.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapAssetMaps.h"
#include "battle/maps/Room.h"
#include "battle/team/HeroFixture.h"
#include "navbake/NavMeshBaker.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Runs the loader's coroutines on the game manager, steps them by hand and then reads the map,
// rooms and graphs they leave behind. Load starts GenerateAsync, steps until it ends and hands
// back progress and error text through optional outs. The loader is a member, new for each test,
// while the navigation graphs and the battle stream are reached through static calls. Random
// choices are checked against a second generator with the battle's seed, which has to draw in the
// same order as the code.
class MapAssetMapsTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        BattleServices::InstallMapManager(&maps);
    }

    // Loads `scene`, its progress and error into the outs.
    void Load(const std::string& scene, std::vector<float>* progress = nullptr,
              std::string* error = nullptr) {
        // A subject passes values only to those already subscribed, so the subscription is in
        // place before the coroutine starts.
        platform::rx::Subject<float> subject;
        bool completed = false;
        subject
            .Subscribe(
                [progress](float v) {
                    if (progress)
                        progress->push_back(v);
                },
                [error](std::exception_ptr e) {
                    // The text inside an exception_ptr can be reached only by throwing it again.
                    // An error not derived from std::exception would leave this handler uncaught.
                    try {
                        std::rethrow_exception(e);
                    } catch (const std::exception& x) {
                        if (error)
                            *error = x.what();
                    }
                },
                [&completed] { completed = true; })
            .AddTo(subscriptions);
        auto run = gameManager.StartCoroutine(maps.GenerateAsync(subject, scene, {}));
        // At most ten steps, so a load that hangs fails at the assertion below instead of looping
        // for ever.
        for (int i = 0; i < 10 && run.IsRunning(); ++i)
            Step();
        ASSERT_FALSE(run.IsRunning());
        // A load that failed into a given out need not complete. Without an out the caller expects
        // success, so a failed load shows up here as a missing completion.
        if (error == nullptr || error->empty()) {
            EXPECT_TRUE(completed) << scene;
        }
    }

    Room* Named(const std::string& name) {
        for (auto* room : maps.CurrentMap()->AllRooms()) {
            if (room->Name() == name)
                return room;
        }
        return nullptr;
    }

    MapAssetMaps maps;
};

TEST_F(MapAssetMapsTest, TheSampleMapsAreRingsOfRoomsWithTheirPointsAndADoorEach) {
    for (const auto& [scene, count] :
         {std::pair<std::string, int>{"Map_Forest", 3}, {"Map_Ice", 4}}) {
        std::vector<float> progress;
        Load(scene, &progress);
        EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.75f, 1.0f})) << scene;
        EXPECT_EQ(maps.LoadedScene(), scene);
        ASSERT_EQ(platform::Navigation::GraphCount(), 1);
        const auto rooms = maps.CurrentMap()->AllRooms();
        ASSERT_EQ(static_cast<int>(rooms.size()), count) << scene;
        for (auto* room : rooms) {
            const auto neighbours = room->ConnectedRooms();
            ASSERT_EQ(neighbours.size(), 2u) << room->Name();
            for (auto* other : neighbours) {
                // A link has to be listed from both ends.
                const auto back = other->ConnectedRooms();
                EXPECT_NE(std::find(back.begin(), back.end(), room), back.end());
                // The list of neighbours alone doesn't prove a way through: a path between the
                // rooms' first player points has to exist on the navmesh too.
                const auto path = platform::Navigation::FindPath(room->PlayerPos(0)->Position(),
                                                                 other->PlayerPos(0)->Position());
                EXPECT_FALSE(path.error) << room->Name() << " to " << other->Name();
            }
            EXPECT_EQ(room->SpawnPosPlayer()->Position(), room->PlayerPos(0)->Position());
            ASSERT_FALSE(room->MonsterPoints().empty()) << room->Name();
            for (auto* point : room->MonsterPoints())
                EXPECT_GE(point->ChildCount(), 5) << point->GetGameObject()->Name();
            auto* entry = maps.CurrentMap()->GetTransform()->Find(room->Name() + "Entry");
            ASSERT_NE(entry, nullptr);
            auto* door = entry->GetGameObject()->GetComponent<Door>();
            ASSERT_NE(door, nullptr);
            EXPECT_EQ(door->belongRoom(), room);
        }
        auto* map = maps.CurrentMap();
        EXPECT_FALSE(map->PlaneFog()->GetGameObject()->ActiveSelf());
        map->EnableMapFog(true, platform::Color::Red());
        EXPECT_TRUE(map->PlaneFog()->GetGameObject()->ActiveSelf());
        EXPECT_EQ(map->FogColor(), platform::Color::Red());
        std::vector<float> cleared;
        platform::rx::Subject<float> subject;
        subject.Subscribe([&cleared](float v) { cleared.push_back(v); }).AddTo(subscriptions);
        auto run = gameManager.StartCoroutine(maps.ClearAsync(subject));
        Steps(3);
        EXPECT_FALSE(run.IsRunning());
        // A clear reports 50 and 80, not the fractions a load reports, so a listener can't read
        // both on one scale.
        EXPECT_EQ(cleared, (std::vector<float>{50, 80}));
        EXPECT_EQ(maps.CurrentMap(), nullptr);
        // No graph may stay behind, or the count of one after the next scene's load would fail.
        EXPECT_EQ(platform::Navigation::GraphCount(), 0);
    }
}

TEST_F(MapAssetMapsTest, TheSampleNavmeshesAreWhatTheBakerMakesOfTheirMaps) {
    for (const char* scene : {"Maps/Map_Forest", "Maps/Map_Ice", "Maps/BattleFloor"}) {
        const auto map = platform::MapAsset::Read(scene);
        // The match is exact: a change to a map or to the baker that alters the result fails until
        // the navmesh is baked again.
        EXPECT_EQ(navbake::Bake(*map), map->navmesh()) << scene << ": bake it again";
    }
}

TEST_F(MapAssetMapsTest, TheStartRoomIsDrawnOnceFromTheBattleStreamUnlessTheMapFixesIt) {
    // Without a map the two calls differ: StartRoom throws, PickStartRoom returns null.
    EXPECT_THROW(maps.StartRoom(), std::logic_error);
    EXPECT_EQ(maps.PickStartRoom(), nullptr);
    BattleServices::BeginBattle(5);
    Load("Map_Forest");
    // This twin has the battle's seed, so it has to make the same draws in the same order: a
    // double for the start room, an integer for the monster point, a double for the next pick.
    platform::SystemRandom same(5);
    const auto rooms = maps.CurrentMap()->AllRooms();
    auto* start = maps.StartRoom();
    // The draw is scaled by the three rooms and cut to an index: 0.7 gives 2.1 and so index 2.
    EXPECT_EQ(start, rooms[static_cast<std::size_t>(same.NextDouble() * 3)]);
    EXPECT_EQ(maps.StartRoom(), start);  // kept, nothing drawn
    auto* point = start->RandomMonsterPos();
    EXPECT_EQ(point, start->MonsterPoints()[static_cast<std::size_t>(
                         same.Next(static_cast<int>(start->MonsterPoints().size())))]);
    EXPECT_EQ(maps.PickStartRoom(), rooms[static_cast<std::size_t>(same.NextDouble() * 3)]);

    // A map with its own start room never draws.
    maps.CurrentMap()->SetStartRoom(rooms[2]);
    // Loading Map_Ice in between gives Map_Forest a new map, so the room is looked up by name
    // again and not taken from the earlier list.
    Load("Map_Ice");
    Load("Map_Forest");
    maps.CurrentMap()->SetStartRoom(Named("Room3"));
    const double next = platform::SystemRandom(same).NextDouble();
    EXPECT_EQ(maps.StartRoom(), Named("Room3"));
    EXPECT_EQ(BattleServices::GameRandomStream().NextDouble(), next);
}

TEST_F(MapAssetMapsTest, AFaultyAssetIsRefusedNamingItsFieldAndTheLoadedMapStays) {
    Load("Map_Forest");
    auto* loaded = maps.CurrentMap();
    const auto map = [](const std::string& rooms, const std::string& points) {
        return R"({"navmesh": "Maps/Map_Forest.nav", "colliders": [], "rooms": [)" + rooms +
               R"(], "spawnPoints": [)" + points + "]}";
    };
    const std::string room = R"({"name": "A", "center": [0, 0, 0], "size": [1, 1, 1]})";
    const std::pair<std::string, std::string> cases[] = {
        {map(R"({"name": "A", "center": [0, 0, 0], "size": [1, 1, 1], "connected": ["B"]})", ""),
         "field \"connected\" names an unknown room \"B\""},
        {map(room, R"({"name": "P", "position": [0, 0, 0], "room": "A", "kind": "monster",
                       "group": "first"})"),
         "field \"group\""},
        {map(room + ", " + room, ""), "room \"A\" is named twice"},
    };
    int n = 0;
    for (const auto& [json, fault] : cases) {
        const std::string scene = "Faulty" + std::to_string(++n);
        // Copies are captured because the loader calls this after the statement is over; `json =
        // json` is needed since C++17 can't capture a structured binding by name.
        platform::Resources::Register("Maps/" + scene, [scene, json = json] {
            return platform::TextAsset::Create(scene, json);
        });
        std::string error;
        Load(scene, nullptr, &error);
        EXPECT_NE(error.find("Maps/" + scene), std::string::npos) << error;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
        EXPECT_EQ(maps.CurrentMap(), loaded);
        EXPECT_EQ(maps.LoadedScene(), "Map_Forest");
        // Still one graph: the refused load added none and left the first map's in place.
        EXPECT_EQ(platform::Navigation::GraphCount(), 1);
    }
    std::string missing;
    Load("Nowhere", nullptr, &missing);
    EXPECT_EQ(missing, "Can not load scene Nowhere.");
    EXPECT_EQ(maps.CurrentMap(), loaded);
}

TEST_F(MapAssetMapsTest, ADoorAnnouncesItsRoomEachTimeTheControlledHeroWalksIn) {
    Load("Map_Forest");
    auto& entries = Record<MessageParamEnterDoor>();
    auto* hero = Hero(Model(), {0, 0, 0});
    flow.controlled = hero;
    auto* other = Hero(Model(), {0, 0, 0.8f});
    // Setting a position goes past the physics, so the colliders are synced before the step that
    // finds the triggers.
    const auto moveTo = [](Player* p, const Vector3& at) {
        p->GetTransform()->SetPosition(at);
        platform::Physics::SyncTransforms();
        Step();
    };
    moveTo(other, {8, 0, 0});  // the corridor's other end: room 2
    EXPECT_TRUE(entries.empty());
    // Each round leaves and comes back but adds one message, so two rounds give two entries for
    // four moves.
    for (int i = 0; i < 2; ++i) {
        moveTo(hero, {8, 0, -2});
        moveTo(hero, {0, 0, 0});
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].room, Named("Room2"));
    EXPECT_EQ(entries[1].room, Named("Room2"));
}

}  // namespace
}  // namespace Orvex::Data::Test
