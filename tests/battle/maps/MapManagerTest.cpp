// The map loader over the map scenes: the sample maps' rings of rooms with their points, doors and
// fog plane, their navmeshes as the baker makes them, loads and clears with their progress, start
// rooms and spawn points drawn from the battle stream, faulty assets and scenes named in the error,
// refused second maps, and doors that hear the controlled hero only.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <set>

#include "battle/actors/BattleMessages.h"
#include "battle/maps/Door.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/MapScenes.h"
#include "battle/maps/Room.h"
#include "battle/team/HeroFixture.h"
#include "navbake/NavMeshBaker.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"
#include "support/CheckoutPaths.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Drives MapManager through its coroutines and checks what it leaves in its scene records, current
// map, navigation graphs and error log. Set-up registers the map scenes, makes the manager a
// component on its own object and begins a battle with seed 5, all ahead of any load. Load and
// Clear step their coroutines to the end on the game manager; the town's load and the clear after
// it run on the manager itself, which is kept across the single load. Cases that need other assets
// or scenes register them first and then load them by name.
class MapManagerTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // A scene that isn't registered is refused as not in the build, so this comes before any
        // load.
        MapScenes::Register();
        maps = platform::GameObject::Create("MapManager")->AddComponent<MapManager>();
        BattleServices::InstallMapManager(maps);
        BattleServices::BeginBattle(5);
    }

    // Clears the loaded map, its progress into the out.
    void Clear(std::vector<float>* progress = nullptr, bool* completed = nullptr) {
        platform::rx::Subject<float> subject;
        subject
            .Subscribe(
                [progress](float v) {
                    if (progress)
                        progress->push_back(v);
                },
                [](std::exception_ptr) {},
                [completed] {
                    if (completed)
                        *completed = true;
                })
            .AddTo(subscriptions);
        auto run = gameManager.StartCoroutine(maps->ClearAsync(subject));
        // Three steps are all a clear gets, even one that removes several graphs; a slower one
        // fails the assertion.
        Steps(3);
        ASSERT_FALSE(run.IsRunning());
    }

    // Only the end of a line is compared, so text in front of the message doesn't matter.
    bool Logged(const std::string& text) const {
        return std::any_of(errors.begin(), errors.end(),
                           [&text](const std::string& line) { return EndsWith(line, text); });
    }

    // Loads `scene`, its progress and error into the outs.
    void Load(const std::string& scene, std::vector<float>* progress = nullptr,
              std::string* error = nullptr) {
        platform::rx::Subject<float> subject;
        bool completed = false;
        subject
            .Subscribe(
                [progress](float v) {
                    if (progress)
                        progress->push_back(v);
                },
                [error](std::exception_ptr e) {
                    try {
                        std::rethrow_exception(e);
                    } catch (const std::exception& x) {
                        if (error)
                            *error = x.what();
                    }
                },
                [&completed] { completed = true; })
            .AddTo(subscriptions);
        auto run = gameManager.StartCoroutine(maps->GenerateAsync(subject, scene, {}));
        for (int i = 0; i < 10 && run.IsRunning(); ++i)
            Step();
        // On failure this ends only the helper, not the calling test.
        ASSERT_FALSE(run.IsRunning());
        // An error is accepted only if the caller gave an out for it and it was filled; in any
        // other case the load has to complete.
        if (error == nullptr || error->empty()) {
            EXPECT_TRUE(completed) << scene;
        }
    }

    // Dereferences the current map, so one has to be loaded; an unknown name gives null.
    Room* Named(const std::string& name) {
        for (auto* room : maps->CurrentMap()->AllRooms()) {
            if (room->Name() == name)
                return room;
        }
        return nullptr;
    }

    // Owned by the game object it was added to. A single load that destroyed that object would
    // leave this pointer dangling.
    MapManager* maps = nullptr;
};

TEST_F(MapManagerTest, TheSampleMapsAreRingsOfRoomsWithTheirPointsAndADoorEach) {
    for (const auto& [scene, count] :
         {std::pair<std::string, int>{"Map_Forest", 3}, {"Map_Ice", 4}}) {
        std::vector<float> progress;
        Load(scene, &progress);
        EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.75f, 1.0f})) << scene;
        EXPECT_TRUE(maps->LoadedScenes().contains(scene));
        ASSERT_EQ(platform::Navigation::GraphCount(), 1);
        const auto rooms = maps->CurrentMap()->AllRooms();
        ASSERT_EQ(static_cast<int>(rooms.size()), count) << scene;
        for (auto* room : rooms) {
            const auto neighbours = room->ConnectedRooms();
            ASSERT_EQ(neighbours.size(), 2u) << room->Name();
            for (auto* other : neighbours) {
                const auto back = other->ConnectedRooms();
                EXPECT_NE(std::find(back.begin(), back.end(), room), back.end());
                const auto path = platform::Navigation::FindPath(room->PlayerPos(0)->Position(),
                                                                 other->PlayerPos(0)->Position());
                EXPECT_FALSE(path.error) << room->Name() << " to " << other->Name();
            }
            EXPECT_EQ(room->SpawnPosPlayer()->Position(), room->PlayerPos(0)->Position());
            ASSERT_FALSE(room->MonsterPoints().empty()) << room->Name();
            for (auto* point : room->MonsterPoints())
                EXPECT_GE(point->ChildCount(), 5) << point->GetGameObject()->Name();
            // The door's object carries its room's name plus Entry, so Room2 has Room2Entry.
            auto* entry = maps->CurrentMap()->GetTransform()->Find(room->Name() + "Entry");
            ASSERT_NE(entry, nullptr);
            auto* door = entry->GetGameObject()->GetComponent<Door>();
            ASSERT_NE(door, nullptr);
            EXPECT_EQ(door->belongRoom(), room);
        }
        auto* map = maps->CurrentMap();
        EXPECT_FALSE(map->PlaneFog()->GetGameObject()->ActiveSelf());
        map->EnableMapFog(true, platform::Color::Red());
        EXPECT_TRUE(map->PlaneFog()->GetGameObject()->ActiveSelf());
        EXPECT_EQ(map->FogColor(), platform::Color::Red());
        std::vector<float> cleared;
        Clear(&cleared);
        // One graph takes the progress from 50 to 80 in a single step.
        EXPECT_EQ(cleared, (std::vector<float>{50, 80}));
        EXPECT_FALSE(maps->LoadedScenes().contains(scene));
        EXPECT_EQ(maps->CurrentMap(), nullptr);
        EXPECT_EQ(platform::Navigation::GraphCount(), 0);
    }
}

TEST_F(MapManagerTest, TheSampleNavmeshesAreWhatTheBakerMakesOfTheirMaps) {
    for (const char* scene : {"Maps/Map_Forest", "Maps/Map_Ice", "Maps/BattleFloor"}) {
        const auto map = platform::MapAsset::Read(scene);
        EXPECT_EQ(navbake::Bake(*map), map->navmesh()) << scene << ": bake it again";
    }
}

TEST_F(MapManagerTest, ALoadOfARecordedSceneCompletesAtOnceAndChangesNothing) {
    Load("Map_Forest");
    auto* map = maps->CurrentMap();
    auto* start = maps->StartRoom();
    // A new seed between the loads: a start room drawn anew could differ, and the comparison below
    // would show it.
    BattleServices::BeginBattle(9);
    std::vector<float> progress;
    Load("Map_Forest", &progress);
    // Load also checks completion, so the caller is told that it is done although no value was
    // sent.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(maps->CurrentMap(), map);
    EXPECT_EQ(maps->StartRoom(), start);
}

TEST_F(MapManagerTest, AClearReportsEachGraphAndLeavesTheTownAlone) {
    Load("Map_Forest");
    // Two more graphs are made from the first one's bytes, so the clear has three to remove.
    platform::Navigation::AddGraph("b", maps->CurrentMap()->RecastGraph()->Bytes());
    platform::Navigation::AddGraph("c", maps->CurrentMap()->RecastGraph()->Bytes());
    std::vector<float> progress;
    bool completed = false;
    Clear(&progress, &completed);
    // The 30 between 50 and 80 is shared among the graphs: three give steps of 10, hence 60, 70
    // and 80.
    EXPECT_EQ(progress, (std::vector<float>{50, 60, 70, 80}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(platform::Navigation::GraphCount(), 0);

    // The town's single load replaces whatever was recorded; a clear never unloads it.
    Load("Map_Ice");
    // The managers outlive the town's single load, as the app's do.
    platform::GameObject::DontDestroyOnLoad(maps->GetGameObject());
    // Run on the manager because its object survives the single load, and a coroutine ends with
    // the object it runs on.
    auto run = maps->StartCoroutine(maps->GenerateMainSceneAsync({}, MapScenes::TownScene, {}));
    Steps(5);
    EXPECT_FALSE(run.IsRunning());
    // The flag is true for the town's single load and false for a map loaded on top, as the next
    // test shows.
    EXPECT_EQ(maps->LoadedScenes(), (std::map<std::string, bool>{{MapScenes::TownScene, true}}));
    progress.clear();
    completed = false;
    platform::rx::Subject<float> subject;
    subject
        .Subscribe([&progress](float v) { progress.push_back(v); }, [](std::exception_ptr) {},
                   [&completed] { completed = true; })
        .AddTo(subscriptions);
    auto clear = maps->StartCoroutine(maps->ClearAsync(subject));
    Steps(3);
    EXPECT_FALSE(clear.IsRunning());
    // The coroutine ends with no value and no completion, so code that clears in the town has to
    // watch the coroutine, not the subject.
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(completed);
    ASSERT_NE(maps->MainScene(), nullptr);
    EXPECT_TRUE(maps->MainScene()->IsLoaded());
}

// A tutorial's start loads its map over whatever is there: the clear after it forgets the map it
// unloaded, so the one below stays listed and is not loaded a second time over itself.
TEST_F(MapManagerTest, AClearForgetsTheSceneItUnloadedAndKeepsTheOtherListed) {
    // Order matters: TeachPart comes second, so it is the one the clear unloads.
    Load("Map_Forest");
    Load("TeachPart");
    Clear();
    EXPECT_EQ(maps->LoadedScenes(), (std::map<std::string, bool>{{"Map_Forest", false}}));
    EXPECT_EQ(platform::SceneManager::GetSceneByName("TeachPart"), nullptr);
    ASSERT_NE(platform::SceneManager::GetSceneByName("Map_Forest"), nullptr);
}

TEST_F(MapManagerTest, TheStartRoomIsDrawnOnceFromTheBattleStreamUnlessTheMapFixesIt) {
    EXPECT_THROW(maps->StartRoom(), std::logic_error);
    EXPECT_EQ(maps->PickStartRoom(), nullptr);
    BattleServices::BeginBattle(5);
    Load("Map_Forest");
    // Has to draw exactly what the code draws, in kind and order, or the later comparisons shift.
    platform::SystemRandom same(5);
    const auto rooms = maps->CurrentMap()->AllRooms();
    auto* start = maps->StartRoom();
    EXPECT_EQ(start, rooms[static_cast<std::size_t>(same.NextDouble() * 3)]);
    EXPECT_EQ(maps->StartRoom(), start);  // kept, nothing drawn
    auto* point = start->RandomMonsterPos();
    EXPECT_EQ(point, start->MonsterPoints()[static_cast<std::size_t>(
                         same.Next(static_cast<int>(start->MonsterPoints().size())))]);
    // A pick draws again even after StartRoom has settled on a room.
    EXPECT_EQ(maps->PickStartRoom(), rooms[static_cast<std::size_t>(same.NextDouble() * 3)]);

    // A map with its own start room never draws, not even on the first read.
    Clear();
    platform::Resources::Register("Maps/FixedStart", [] {
        auto text = platform::Files::ReadAllText(std::filesystem::path(::TestSupport::SourceDir()) /
                                                 "assets/Resources/Maps/Map_Forest.json");
        // The last brace closes the whole asset, so the new field lands at the top level; the
        // comma comes first because other fields precede it.
        text.insert(text.rfind('}'), R"(, "startRoom": "Room3")");
        return platform::TextAsset::Create("FixedStart", text);
    });
    MapScenes::RegisterMap("FixedStart");
    Load("FixedStart");
    // Peeks at the next draw through a copy, so the twin stays where it is.
    const double next = platform::SystemRandom(same).NextDouble();
    EXPECT_EQ(maps->StartRoom()->Name(), "Room3");
    // The stream still gives the value peeked at, so neither the load nor StartRoom drew.
    EXPECT_EQ(BattleServices::GameRandomStream().NextDouble(), next);

    // After a reset nothing may draw until a load sets the stream again.
    maps->ClearAndReset();
    // The test holds no handle to wait on for the reset, so a few steps let its work finish.
    Steps(3);
    EXPECT_EQ(maps->RandomStream(), nullptr);
    EXPECT_TRUE(maps->LoadedScenes().empty());
}

TEST_F(MapManagerTest, RoomsComeFromBelowTheRootWithoutAListAndTheirPointsFallBack) {
    Load("Map_Forest");
    auto* map = maps->CurrentMap();
    const auto listed = map->AllRooms();
    // With the list emptied the rooms are searched for again, and they have to come back in the
    // same order, since start rooms are drawn by index.
    map->ClearAllRooms();
    EXPECT_EQ(map->AllRooms(), listed);

    auto* room = listed[0];
    auto* group = room->SpawnPosMonsters()[0];
    // Tops the group up to three children, the count the message below names; index 5 is then out
    // of range and falls back to the first child.
    while (group->ChildCount() < 3)
        platform::GameObject::Create("Extra", group->GetGameObject());
    EXPECT_EQ(room->MonsterPos(5), group->Children()[0]);
    EXPECT_TRUE(Logged("index out off MonsterPos child range: 5,max count =3"));
    // DestroyImmediate lowers ChildCount at once; a delayed destroy would leave this loop running
    // for ever.
    while (group->ChildCount() > 0)
        platform::GameObject::DestroyImmediate(group->Children().back()->GetGameObject());
    EXPECT_EQ(room->RandomMonsterPos(), nullptr);
    EXPECT_TRUE(Logged(group->GetGameObject()->Name() + " has no child!"));

    for (auto* r : listed)
        platform::GameObject::DestroyImmediate(r->GetGameObject());
    try {
        // A map without rooms is an exception, whereas no map at all gives null.
        maps->PickStartRoom();
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No room component found in Map_Forest.");
    }
}

TEST_F(MapManagerTest, FaultyAssetsAndScenesAreNamedInTheError) {
    // `extra` follows the spawn points as further top-level fields, so it has to begin with a
    // comma.
    const auto map = [](const std::string& rooms, const std::string& points,
                        const std::string& extra = "") {
        return R"({"navmesh": "Maps/Map_Forest.nav", "colliders": [], "rooms": [)" + rooms +
               R"(], "spawnPoints": [)" + points + "]" + extra + "}";
    };
    const std::string room = R"({"name": "A", "center": [0, 0, 0], "size": [1, 1, 1]})";
    // Each case spoils one thing. The door names a trigger although the asset lists no colliders,
    // so the lookup of Gate fails.
    const std::pair<std::string, std::string> cases[] = {
        {map(R"({"name": "A", "center": [0, 0, 0], "size": [1, 1, 1], "connected": ["B"]})", ""),
         "field \"connected\" names an unknown room \"B\""},
        {map(room, R"({"name": "P", "position": [0, 0, 0], "room": "A", "kind": "monster",
                       "group": "first"})"),
         "field \"group\""},
        {map(room + ", " + room, ""), "room \"A\" is named twice"},
        {map(room, "", R"(, "startRoom": 3)"), "field \"startRoom\" is not a text"},
        {map(room, "", R"(, "fogPlane": "no")"), "field \"fogPlane\""},
        {map(room, "", R"(, "doors": [{"trigger": "Gate", "room": "A"}])"),
         "missing trigger collider \"Gate\""},
    };
    int n = 0;
    for (const auto& [json, fault] : cases) {
        const std::string scene = "Faulty" + std::to_string(++n);
        // The lambda runs later, during the load, so it holds copies of both strings.
        platform::Resources::Register("Maps/" + scene, [scene, json = json] {
            return platform::TextAsset::Create(scene, json);
        });
        // Without a registered scene the load would stop earlier, with the message for an unknown
        // scene.
        MapScenes::RegisterMap(scene);
        std::string error;
        Load(scene, nullptr, &error);
        EXPECT_NE(error.find("Maps/" + scene), std::string::npos) << error;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
        EXPECT_EQ(maps->CurrentMap(), nullptr);
        // Clears what the failed load left, so the next case starts from nothing.
        Clear();
    }
    std::string missing;
    Load("Nowhere", nullptr, &missing);
    EXPECT_EQ(missing, "Scene Nowhere is not in the build.");
    // A registered scene without a Map gets a different message from an unknown name.
    platform::SceneManager::RegisterSceneBuilder(
        "Bare", [](platform::Scene&) { platform::GameObject::Create("Ground"); });
    std::string bare;
    Load("Bare", nullptr, &bare);
    EXPECT_EQ(bare, "Bare's Map component is missed.");
}

TEST_F(MapManagerTest, ASecondMapInOneLoadIsDeniedAndTheFirstStays) {
    platform::SceneManager::RegisterSceneBuilder("TwoMaps", [](platform::Scene&) {
        for (const char* name : {"First", "Second"}) {
            auto* root = platform::GameObject::Create(name);
            // Kept inactive while Map and Room are added, so the map wakes at SetActive(true) with
            // its room already below it.
            root->SetActive(false);
            root->AddComponent<Map>();
            platform::GameObject::Create("Room", root)->AddComponent<Room>();
            root->SetActive(true);
        }
    });
    std::string error;
    Load("TwoMaps", nullptr, &error);
    ASSERT_NE(maps->CurrentMap(), nullptr);
    EXPECT_EQ(maps->CurrentMap()->GetGameObject()->Name(), "First");
    EXPECT_TRUE(Logged("Apply denied."));
    // The load fails all the same, because neither map brings a navigation graph; the first one
    // stays current nonetheless.
    EXPECT_EQ(error, "Can't find recast graph.");
}

TEST_F(MapManagerTest, ADoorAnnouncesItsRoomEachTimeTheControlledHeroWalksIn) {
    Load("Map_Forest");
    auto& entries = Record<MessageParamEnterDoor>();
    auto* hero = Hero(Model(), {0, 0, 0});
    flow.controlled = hero;
    auto* other = Hero(Model(), {0, 0, 0.8f});
    // Physics doesn't see the new position until the sync, and triggers are looked for in the
    // step, so the order counts.
    const auto moveTo = [](Player* p, const Vector3& at) {
        p->GetTransform()->SetPosition(at);
        platform::Physics::SyncTransforms();
        Step();
    };
    moveTo(other, {8, 0, 0});  // the corridor's other end: room 2
    EXPECT_TRUE(entries.empty());
    // Each round sends one message: walking in counts, walking out doesn't.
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
