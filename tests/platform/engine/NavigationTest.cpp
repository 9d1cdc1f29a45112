// Navigation on the sample battle floor: map assets and their faults, paths around walls, tags, update
// areas and cuts, seekers and path following with avoidance, replays, and a walk through the door.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "../io/TempFolder.h"
#include "EngineFixture.h"
#include "platform/engine/AIPath.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/ITriggerListener.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/TopDownPicture.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"

namespace platform::test {
namespace {

const std::array<Vector3, 4> Corridor = {Vector3(-2, 0, 1), Vector3(2, 0, 1), Vector3(2, 0, 5),
                                         Vector3(-2, 0, 5)};
const Vector3 HeroSpawn(0, 0, -8);
const Vector3 InRoom2(0, 0, 12);

class NavigationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Paths::SetDataPath(std::filesystem::path(ULMARCH_SOURCE_DIR) / "assets");
        map = MapAsset::Load("Maps/BattleFloor");
        ASSERT_NE(map, nullptr);
        Navigation::AddGraph(map->Name(), map->navmesh());
    }
    std::shared_ptr<MapAsset> map;
};

TEST_F(NavigationTest, PathsGoAroundTheBlockerThroughTheCorridor) {
    ASSERT_EQ(Navigation::GraphCount(), 1);
    EXPECT_GT(Navigation::GetGraph(0)->PolygonCount(), 3);
    const NavPath path = Navigation::FindPath(HeroSpawn, InRoom2);
    ASSERT_FALSE(path.error) << path.errorLog;
    bool around = false;
    for (const Vector3& p : path.vectorPath) {
        around = around || (p.z > -5 && p.z < -3 && std::fabs(p.x) > 2.0f);
        EXPECT_FALSE(p.z > 0.5f && p.z < 5.5f && std::fabs(p.x) > 1.6f) << "outside the corridor";
    }
    EXPECT_TRUE(around);
    EXPECT_GT(path.GetTotalLength(), Vector3::Distance(HeroSpawn, InRoom2));
    // Off the mesh, or into a walled-off place: the error flag, at once.
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, {50, 0, 50}).error);
    EXPECT_TRUE(Navigation::FindPath({0, 0, 40}, HeroSpawn).error);
}

TEST_F(NavigationTest, TagOneStopsMonstersUntilAnUpdateAreaRetagsIt) {
    EXPECT_EQ(Navigation::TagName(1), "PreventMonster");
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2, Navigation::AllTags).error);
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, InRoom2, -3).error);
    Navigation::UpdateGraphs(Corridor, 0);
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2, -3).error);
    Navigation::UpdateGraphs(Corridor, 1);
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, InRoom2, -3).error);
}

TEST_F(NavigationTest, ACutBlocksTheCorridorOnceApplied) {
    const int cut = Navigation::AddCut(Corridor);
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2).error);  // not applied yet (interval -1)
    Navigation::ForceUpdateCuts();
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, InRoom2).error);
    Navigation::RemoveCut(cut);
    Navigation::SetCutUpdateInterval(0.1f);
    Steps(6, 0.02f);
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2).error);
}

TEST_F(NavigationTest, BadMapsAndBytesNameTheAssetAndKeepWhatWasLoaded) {
    const std::pair<const char*, const char*> maps[] = {
        {R"({"colliders": []})", "missing field \"navmesh\""},
        {R"({"navmesh": "x", "colliders": [{"name": "A", "layer": "Ground", "center": [0, "a", 0], "size": [1, 1, 1]}]})",
         "not a number"},
        {R"({"navmesh": "x", "colliders": [{"name": "A", "layer": "Lava", "center": [0, 0, 0], "size": [1, 1, 1]}]})",
         "unknown layer"},
        {R"({"navmesh": "x", "colliders": [], "rooms": [{"name": "R", "center": [0, 0, 0], "size": [1, 1, 1], "entry": "E"}]})",
         "missing entry trigger"},
    };
    for (const auto& [json, fault] : maps) {
        try {
            MapAsset::FromJson("BadMap", json);
            ADD_FAILURE() << json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"BadMap\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
    Bytes wrongMagic = map->navmesh();
    wrongMagic[0] ^= 0xff;
    Bytes cutShort(map->navmesh().begin(), map->navmesh().begin() + 200);
    for (const Bytes& bad : {wrongMagic, cutShort, Bytes(10, 0)}) {
        EXPECT_THROW(Navigation::AddGraph("Broken", bad), std::invalid_argument);
    }
    EXPECT_EQ(Navigation::GraphCount(), 1);
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2).error);
    for (int i = Navigation::GraphCount() - 1; i >= 0; --i) {
        Navigation::RemoveGraph(i);
    }
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, InRoom2).error);
}

GameObject* Agent(const char* name, Vector3 at, Transform* target, bool avoid) {
    auto* go = GameObject::Create(name);
    go->SetLayer(LayerMask::NameToLayer("Player"));
    go->GetTransform()->SetPosition(at);
    auto* c = go->AddComponent<CharacterController>();
    c->SetCenter({0, 1, 0});
    c->SetRadius(0.4f);
    go->AddComponent<Seeker>();
    go->AddComponent<SimpleSmoothModifier>();
    if (avoid) {
        go->AddComponent<RVOController>()->radius = 0.4f;
    }
    auto* ai = go->AddComponent<AIPath>();
    ai->speed = 4;
    ai->SetTarget(target);
    return go;
}

// Positions of two agents crossing the room, every fixed step for `steps` steps.
std::vector<Vector3> CrossRoom(const MapAsset& map, int steps, float* closest) {
    map.Instantiate();
    auto* goalA = GameObject::Create("GoalA")->GetTransform();
    auto* goalB = GameObject::Create("GoalB")->GetTransform();
    goalA->SetPosition({0, 0, -2});
    goalB->SetPosition({0, 0, -9});
    Transform* a = Agent("A", {0.05f, 0, -9}, goalA, true)->GetTransform();
    Transform* b = Agent("B", {0, 0, -2}, goalB, true)->GetTransform();
    std::vector<Vector3> track;
    *closest = 1e9f;
    for (int i = 0; i < steps; ++i) {
        Engine::Instance().Step(0.02f);
        track.push_back(a->Position());
        track.push_back(b->Position());
        Vector3 d = a->Position() - b->Position();
        d.y = 0;
        *closest = std::min(*closest, d.Magnitude());
    }
    return track;
}

TEST_F(NavigationTest, AvoidanceKeepsAgentsApartAndRunsReplayAlike) {
    float closest = 0;
    const auto first = CrossRoom(*map, 150, &closest);
    EXPECT_GT(closest, 0.75f);
    EXPECT_LT(first[first.size() - 2].z, -2.0f + 0.5f + 1e-3f);  // A arrived
    // A replay on a fresh world gives the same positions, bit for bit.
    Engine::Instance().Reset();
    Navigation::AddGraph(map->Name(), map->navmesh());
    float again = 0;
    const auto second = CrossRoom(*map, 150, &again);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].x, second[i].x) << i;
        ASSERT_EQ(first[i].z, second[i].z) << i;
    }
}

class EntryCounter final : public Behaviour, public ITriggerListener {
public:
    int entered = 0;
    void OnTriggerEnter(Collider& other) override {
        entered += other.GetGameObject()->Name() == "Hero" ? 1 : 0;
    }
};

TEST_F(NavigationTest, AHeroWalksThroughTheDoorAroundTheBlockerIntoTheNextRoom) {
    GameObject* floor = map->Instantiate();
    auto* entry = floor->Find("Room2Entry")->AddComponent<EntryCounter>();
    auto* goal = GameObject::Create("Goal")->GetTransform();
    goal->SetPosition(map->FindSpawnPoint("Monster1")->position);
    GameObject* hero = Agent("Hero", map->FindSpawnPoint("Hero")->position, goal, false);
    auto* ai = hero->GetComponent<AIPath>();
    int reached = 0;
    ai->OnTargetReached = [&] { ++reached; };
    std::vector<Vector3> walked;
    for (int i = 0; i < 500 && reached == 0; ++i) {
        Step(0.02f);
        walked.push_back(hero->GetTransform()->Position());
    }
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(entry->entered, 1);
    EXPECT_LT(Vector3::Distance(hero->GetTransform()->Position(), goal->Position()), 0.5f);
    EXPECT_TRUE(hero->GetComponent<CharacterController>()->isGrounded());
    // InputVelocity takes over from the path while it is set.
    ai->InputVelocity = {1, 0, 0};
    const float x = hero->GetTransform()->Position().x;
    Steps(10, 0.02f);
    EXPECT_NEAR(hero->GetTransform()->Position().x, x + 0.2f, 0.02f);

    TempFolder out;
    TopDownPicture::Options options;
    options.min = {-8, 0, -12};
    options.max = {8, 0, 18};
    options.paths.push_back(walked);
    options.paths.push_back(ai->path().vectorPath);
    TopDownPicture::WritePng(out.Path() / "battle-floor.png", options);
    EXPECT_GT(Files::ReadAllBytes(out.Path() / "battle-floor.png").size(), 1000u);
}

}  // namespace
}  // namespace platform::test
