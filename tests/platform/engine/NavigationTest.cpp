// Navigation on the sample battle floor: map assets and their faults, paths around walls, tags, update
// areas and cuts, seekers and path following with avoidance (head-on, in the corridor, past a locked
// or a still agent, a crowd through the doorway, sampling only for a closing neighbour), replays, and a
// walk through the door.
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
#include "support/CheckoutPaths.h"

namespace platform::test {
namespace {

// Corners of a rectangle on the ground, x from -2 to 2 and z from 1 to 5. The tests use it both as
// an update area and as a cut, and it spans the corridor's full width, so closing it leaves no way
// between the rooms.
const std::array<Vector3, 4> Corridor = {Vector3(-2, 0, 1), Vector3(2, 0, 1), Vector3(2, 0, 5),
                                         Vector3(-2, 0, 5)};
const Vector3 HeroSpawn(0, 0, -8);
const Vector3 InRoom2(0, 0, 12);

class NavigationTest : public EngineFixture {
protected:
    // The base set-up runs first, and the data path must be set before Load, which is given a path
    // relative to it. A failed load is a fatal assertion here, so the test body does not run with
    // a null map.
    void SetUp() override {
        EngineFixture::SetUp();
        Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
        map = MapAsset::Load("Maps/BattleFloor");
        ASSERT_NE(map, nullptr);
        Navigation::AddGraph(map->Name(), map->navmesh());
    }
    // Kept by the fixture, so tests that reset the engine can add the same mesh again without
    // reading the asset a second time.
    std::shared_ptr<MapAsset> map;
};

TEST_F(NavigationTest, PathsGoAroundTheBlockerThroughTheCorridor) {
    ASSERT_EQ(Navigation::GraphCount(), 1);
    EXPECT_GT(Navigation::GetGraph(0)->PolygonCount(), 3);
    const NavPath path = Navigation::FindPath(HeroSpawn, InRoom2);
    ASSERT_FALSE(path.error) << path.errorLog;
    // Set once a path point lies in the band z -5 to -3 and more than 2 to the side of the centre
    // line, which is where a path has to go to get around the blocker.
    bool around = false;
    for (const Vector3& p : path.vectorPath) {
        around = around || (p.z > -5 && p.z < -3 && std::fabs(p.x) > 2.0f);
        EXPECT_FALSE(p.z > 0.5f && p.z < 5.5f && std::fabs(p.x) > 1.6f) << "outside the corridor";
    }
    EXPECT_TRUE(around);
    // The straight line is 20 long, from z -8 to z 12, so a path that really bends has to be
    // longer.
    EXPECT_GT(path.GetTotalLength(), Vector3::Distance(HeroSpawn, InRoom2));
    // Off the mesh, or into a walled-off place: the error flag, at once.
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, {50, 0, 50}).error);
    EXPECT_TRUE(Navigation::FindPath({0, 0, 40}, HeroSpawn).error);
}

TEST_F(NavigationTest, TagOneStopsMonstersUntilAnUpdateAreaRetagsIt) {
    EXPECT_EQ(Navigation::TagName(1), "PreventMonster");
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2, Navigation::AllTags).error);
    // As a bit mask, -3 has every bit set but bit 1, so tag 1 may not be walked. AllTags in the
    // line before lets the same path through.
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, InRoom2, -3).error);
    // Retagging to 0 opens the corridor for the -3 mask, and retagging to 1 closes it again. The
    // change holds for the very next search, with no step in between.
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
    // Six steps of 0.02 s make 0.12 s, just over the 0.1 s interval, so the removal is applied by
    // the steps alone, without ForceUpdateCuts.
    Navigation::SetCutUpdateInterval(0.1f);
    Steps(6, 0.02f);
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2).error);
}

TEST_F(NavigationTest, BadMapsAndBytesNameTheAssetAndKeepWhatWasLoaded) {
    // Each entry pairs a map with a piece of the message it must raise. Apart from the fault under
    // test the maps are kept minimal, so that no other check answers first.
    const std::pair<const char*, const char*> maps[] = {
        {R"({"colliders": []})", "missing field \"navmesh\""},
        {R"({"navmesh": "x", "colliders": [{"name": "A", "layer": "Ground", "center": [0, "a", 0], "size": [1, 1, 1]}]})",
         "not a number"},
        {R"({"navmesh": "x", "colliders": [{"name": "A", "layer": "Lava", "center": [0, 0, 0], "size": [1, 1, 1]}]})",
         "unknown layer"},
        {R"({"navmesh": "x", "colliders": [], "rooms": [{"name": "R", "center": [0, 0, 0], "size": [1, 1, 1], "entry": "E"}]})",
         "missing entry trigger"},
        {R"({"navmesh": "x", "colliders": [], "rooms": [{"name": "R", "center": [0, 0, 0], "size": [1, 1, 1], "connected": "R"}]})",
         "field \"connected\" is not a list of room names"},
        {R"({"navmesh": "x", "colliders": [], "spawnPoints": [{"name": "P", "position": [0, 0, 0], "kind": "boss"}]})",
         "field \"kind\" is \"boss\""},
        {R"({"navmesh": "x", "colliders": [], "spawnPoints": [{"name": "P", "position": [0, 0, 0], "kind": "monster", "group": 1.5}]})",
         "field \"group\""},
        {R"({"navmesh": "x", "colliders": [], "spawnPoints": [{"name": "P", "position": [0, 0, 0], "kind": "monster", "group": -1}]})",
         "field \"group\""},
    };
    // A map that loads without throwing is a failure too. The message must name the asset as well
    // as the fault, so that a bad file can be found from the log.
    for (const auto& [json, fault] : maps) {
        try {
            MapAsset::FromJson("BadMap", json);
            ADD_FAILURE() << json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"BadMap\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
    // A copy, so flipping the bits of its first byte leaves the loaded map as it was for the
    // checks below.
    Bytes wrongMagic = map->navmesh();
    wrongMagic[0] ^= 0xff;
    Bytes cutShort(map->navmesh().begin(), map->navmesh().begin() + 200);
    for (const Bytes& bad : {wrongMagic, cutShort, Bytes(10, 0)}) {
        EXPECT_THROW(Navigation::AddGraph("Broken", bad), std::invalid_argument);
    }
    // The three refused meshes added nothing: the graph from SetUp is still the only one, and it
    // still answers.
    EXPECT_EQ(Navigation::GraphCount(), 1);
    EXPECT_FALSE(Navigation::FindPath(HeroSpawn, InRoom2).error);
    // Counts down, so that removing one graph cannot shift the index of another still to be
    // removed.
    for (int i = Navigation::GraphCount() - 1; i >= 0; --i) {
        Navigation::RemoveGraph(i);
    }
    EXPECT_TRUE(Navigation::FindPath(HeroSpawn, InRoom2).error);
}

// An agent with a controller and a seeker; `avoid`: an avoidance controller in place of path
// smoothing, which rounds a path starting beside a wall into that wall.
GameObject* Agent(const char* name, Vector3 at, Transform* target, bool avoid) {
    auto* go = GameObject::Create(name);
    go->SetLayer(LayerMask::NameToLayer("Player"));
    go->GetTransform()->SetPosition(at);
    auto* c = go->AddComponent<CharacterController>();
    // The centre sits 1 above the object's position, which is therefore at the feet. Spawn points
    // and goals can then be given on the floor at y 0.
    c->SetCenter({0, 1, 0});
    c->SetRadius(0.4f);
    go->AddComponent<Seeker>();
    if (avoid) {
        // The same radius as the character controller. Two agents that just touch are 0.8 apart,
        // the figure the overlap checks use.
        go->AddComponent<RVOController>()->radius = 0.4f;
    } else {
        go->AddComponent<SimpleSmoothModifier>();
    }
    auto* ai = go->AddComponent<AIPath>();
    ai->speed = 4;
    ai->SetTarget(target);
    return go;
}

// One meeting of two agents: where each starts and where each wants to go. For a locked B the goal
// is set but never reached.
struct Crossing {
    const char* name;
    Vector3 fromA, toA;
    Vector3 fromB, toB;
    bool bLocked;  // B stands locked where it starts
};

// What one run left behind. The track alternates, A at even indices and B at odd ones, so step i
// is found at 2i and 2i + 1.
struct Crossed {
    std::vector<Vector3> track;  // A and B after every fixed step
    float closest = 1e9f;        // their least distance apart, on the ground
};

// Two avoiding agents walking to each other's start (or A past B, locked), `steps` fixed steps.
Crossed Cross(const MapAsset& map, const Crossing& c, int steps) {
    // Expects a world that was just reset and has the graph added. The order in which objects are
    // made here is part of what a replay has to repeat.
    map.Instantiate();
    auto* goalA = GameObject::Create("GoalA")->GetTransform();
    auto* goalB = GameObject::Create("GoalB")->GetTransform();
    goalA->SetPosition(c.toA);
    goalB->SetPosition(c.toB);
    Transform* a = Agent("A", c.fromA, goalA, true)->GetTransform();
    GameObject* bObject = Agent("B", c.fromB, goalB, true);
    Transform* b = bObject->GetTransform();
    if (c.bLocked) {
        bObject->GetComponent<RVOController>()->moveDisabled = true;
    }
    Crossed out;
    for (int i = 0; i < steps; ++i) {
        Engine::Instance().Step(0.02f);
        out.track.push_back(a->Position());
        out.track.push_back(b->Position());
        Vector3 d = a->Position() - b->Position();
        // Only the distance on the ground counts, so a difference in height cannot hide an
        // overlap.
        d.y = 0;
        out.closest = std::min(out.closest, d.Magnitude());
    }
    return out;
}

// Each crossing runs twice from a reset world. The first run is judged for distance and arrival,
// the second is compared with it step by step. 300 steps of 0.02 s are 6 s, while the longest way,
// 9 units at speed 4, takes 2.25 s when walked freely, which leaves time for going around.
TEST_F(NavigationTest, AvoidingAgentsPassWithoutOverlappingAndRunsReplayAlike) {
    const Crossing crossings[] = {
        {"head-on across the room", {0.05f, 0, -9}, {0, 0, -2}, {0, 0, -2}, {0, 0, -9}, false},
        {"through the corridor", {0, 0, -1.5f}, {0, 0, 7.5f}, {0, 0, 7.5f}, {0, 0, -1.5f}, false},
        {"past a locked agent in the corridor",
         {0, 0, -1.5f},
         {0, 0, 7.5f},
         {0, 0, 3},
         {0, 0, -1.5f},
         true},
        // Asking but standing: it neither yields nor may hold A up for good.
        {"past a still agent on the way",
         {0, 0, -9},
         {0, 0, -2},
         {0, 0, -5.5f},
         {0, 0, -5.5f},
         false},
    };
    for (const Crossing& c : crossings) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        Navigation::AddGraph(map->Name(), map->navmesh());
        const Crossed first = Cross(*map, c, 300);
        EXPECT_GE(first.closest, 0.8f - 1e-3f);  // the two radii
        // The last two entries are A and B after the final step, so A is the one before the end.
        const Vector3 endA = first.track[first.track.size() - 2];
        EXPECT_LT(Vector3::Distance(endA, c.toA), 0.5f);
        if (c.bLocked) {
            // Avoided, never yielding: it stood where it was all along.
            for (size_t i = 1; i < first.track.size(); i += 2) {
                ASSERT_EQ(first.track[i].x, c.fromB.x) << i;
                ASSERT_EQ(first.track[i].z, c.fromB.z) << i;
            }
        } else {
            EXPECT_LT(Vector3::Distance(first.track.back(), c.toB), 0.5f);
        }
        // A replay on a fresh world gives the same positions, bit for bit.
        Engine::Instance().Reset();
        Navigation::AddGraph(map->Name(), map->navmesh());
        const Crossed again = Cross(*map, c, 300);
        ASSERT_EQ(first.track.size(), again.track.size());
        for (size_t i = 0; i < first.track.size(); ++i) {
            // Equality without a tolerance, since a small difference early on would grow over the
            // following steps.
            ASSERT_EQ(first.track[i].x, again.track[i].x) << i;
            ASSERT_EQ(first.track[i].z, again.track[i].z) << i;
        }
    }
}

// A bare avoiding agent (no controller, no path): its answers come from Avoid alone.
RVOController* BareAgent(const char* name, Vector3 at) {
    auto* go = GameObject::Create(name);
    go->SetLayer(LayerMask::NameToLayer("Player"));
    go->GetTransform()->SetPosition(at);
    auto* agent = go->AddComponent<RVOController>();
    agent->radius = 0.4f;
    return agent;
}

TEST_F(NavigationTest, AgentsSeeEachOtherWhereTheStepBeganWhicheverAsksFirst) {
    // Walking at each other; the one that asks first moves before the other asks.
    const auto answers = [](bool aFirst) {
        Engine::Instance().Reset();
        RVOController* a = BareAgent("A", {0, 0, -9});
        RVOController* b = BareAgent("B", {0.1f, 0, -6});
        // Needed before the questions: neighbours are seen where they stood when the step began,
        // and without a step neither agent would be known to the other.
        Engine::Instance().Step(0.02f);
        const auto ask = [](RVOController* agent, const Vector3& wanted) {
            const Vector3 v = agent->Avoid(wanted);
            Transform* t = agent->GetTransform();
            // Moves the asker by half a second of its answer, up to 2 units of the 3 between the
            // agents. If the second one read the live position instead of the step's, its answer
            // would clearly differ.
            t->SetPosition(t->Position() + v * 0.5f);
            return v;
        };
        std::array<Vector3, 2> out;
        if (aFirst) {
            out[0] = ask(a, {0, 0, 4});
            out[1] = ask(b, {0, 0, -4});
        } else {
            out[1] = ask(b, {0, 0, -4});
            out[0] = ask(a, {0, 0, 4});
        }
        return out;
    };
    const auto first = answers(true);
    const auto second = answers(false);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
    // Guards the comparison above, which would also hold if avoidance did nothing and gave back
    // the wanted velocity.
    EXPECT_NE(first[0], Vector3(0, 0, 4));  // they did avoid each other
}

TEST_F(NavigationTest, AvoidanceFindsNeighboursWithinReachAcrossTheGrid) {
    struct Case {
        const char* name;
        Vector3 other;  // an agent standing there
        bool spread;    // a third agent far away, so the grid's cells grow
        bool leaves;    // the other agent is disabled after the step began
        bool avoided;
    };
    // The two edge cases put the reach between 5.1 and 5.3 for this agent and speed. An agent
    // straight ahead but 3 higher is on another floor and does not count.
    const Case cases[] = {
        {"ahead, near", {0, 0, 2}, false, false, true},
        {"ahead, near, cells grown", {0, 0, 2}, true, false, true},
        {"ahead, at the edge of reach", {0, 0, 5.1f}, false, false, true},
        {"ahead, out of reach", {0, 0, 5.3f}, false, false, false},
        {"ahead, another floor", {0, 3, 2}, false, false, false},
        {"ahead, gone during the step", {0, 0, 2}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        RVOController* self = BareAgent("Self", {0, 0, 0});
        RVOController* other = BareAgent("Other", c.other);
        // 500 units away, from 300 and 400 along the axes, so it is far out of reach itself and
        // can only change how the grid is laid out.
        if (c.spread) {
            BareAgent("Far", {400, 0, -300});
        }
        Engine::Instance().Step(0.02f);
        // Disabled after the step took its picture of the agents, so the question itself must
        // leave it out.
        if (c.leaves) {
            other->SetEnabled(false);
        }
        const Vector3 wanted(0, 0, 4);
        const Vector3 v = self->Avoid(wanted);
        // An answer with nothing to avoid has to be the wanted velocity exactly, so any difference
        // counts as avoiding.
        EXPECT_EQ(v != wanted, c.avoided) << v.x << " " << v.z;
    }
}

TEST_F(NavigationTest, AvoidanceSamplesOnlyForANeighbourClosingWithinTheHorizon) {
    struct Case {
        const char* name;
        Vector3 other;  // where the other agent stands
        Vector3 walks;  // and the velocity it walks at
        Vector3 wanted;
        bool avoided;
    };
    const Vector3 still;
    // Two agents touch at 0.8 apart. One standing 0.7 to the side is therefore grazed, and one at
    // 0.9 is passed. A still one 2 ahead is met after about 1.2 / 4 = 0.3 s, but one 4 ahead at
    // speed 1 only after about 3.2 s, beyond the horizon.
    const Case cases[] = {
        {"a still one ahead", {0, 0, 2}, still, {0, 0, 4}, true},
        {"a still one ahead, grazed", {0.7f, 0, 2}, still, {0, 0, 4}, true},
        {"a still one beside the way", {0.9f, 0, 2}, still, {0, 0, 4}, false},
        {"a still one behind", {0, 0, -1}, still, {0, 0, 4}, false},
        {"a still one met after the horizon", {0, 0, 4}, still, {0, 0, 1}, false},
        {"one ahead walking on as fast", {0, 0, 2}, {0, 0, 4}, {0, 0, 4}, false},
        {"one ahead walking on slower", {0, 0, 2}, {0, 0, 2}, {0, 0, 4}, true},
        {"one coming from the side", {3, 0, 3}, {-4, 0, 0}, {0, 0, 4}, true},
        {"one overlapping, drawn away from", {0.5f, 0, 0}, still, {-4, 0, 0}, false},
        {"one overlapping, walked into", {0.5f, 0, 0}, still, {4, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        RVOController* self = BareAgent("Self", {0, 0, 0});
        RVOController* other = BareAgent("Other", c.other);
        // Two questions a step apart give both their velocities; then the step they are seen in.
        const auto walk = [](RVOController* agent, const Vector3& v) {
            agent->Avoid(v);
            Transform* t = agent->GetTransform();
            t->SetPosition(t->Position() + v * 0.02f);
        };
        for (int i = 0; i < 2; ++i) {
            Engine::Instance().Step(0.02f);
            walk(self, c.wanted);
            walk(other, c.walks);
        }
        // A third step, so that the last positions and velocities are seen before the question
        // that counts.
        Engine::Instance().Step(0.02f);
        const Vector3 v = self->Avoid(c.wanted);
        EXPECT_EQ(v != c.wanted, c.avoided) << v.x << " " << v.z;
    }
}

// The answer of a bare agent at the origin wanting `wanted`, among still agents standing at
// `others` (joined in that order), after the step that sees them.
Vector3 AnswerAmong(const std::vector<Vector3>& others, const Vector3& wanted) {
    // Starts from an empty world each time. Self joins first and the others in list order, which
    // matters when distances tie.
    Engine::Instance().Reset();
    RVOController* self = BareAgent("Self", {0, 0, 0});
    for (const Vector3& at : others) {
        BareAgent("Other", at);
    }
    Engine::Instance().Step(0.02f);
    return self->Avoid(wanted);
}

TEST_F(NavigationTest, AvoidanceHearsTheNearestSixTiesByJoiningOrderAndNoneBeyond) {
    // Eight at one distance exactly (the squares add alike in either order): the first six joined.
    const std::vector<Vector3> ring = {{1, 0, 0.5f},  {-1, 0, 0.5f}, {0.5f, 0, 1},
                                       {-0.5f, 0, 1}, {1, 0, -0.5f}, {-1, 0, -0.5f},
                                       {0.5f, 0, -1}, {-0.5f, 0, -1}};
    // Six on the way, then farther ones within reach, some joined before them.
    const std::vector<Vector3> six = {{0.6f, 0, 1.2f}, {-0.7f, 0, 1.5f}, {0.2f, 0, 2},
                                      {1.1f, 0, 0.4f}, {-1, 0, 0.9f},    {0.3f, 0, -1.4f}};
    std::vector<Vector3> crowd = {{2.5f, 0, 3}, {-3, 0, 1}};
    // Keeps the six in their own order within the crowd, so both runs hear them in the same order.
    crowd.insert(crowd.end(), six.begin(), six.end());
    crowd.insert(crowd.end(), {{0, 0, 3.6f}, {-2.2f, 0, -2.8f}, {3.9f, 0, 0}});
    struct Case {
        const char* name;
        std::vector<Vector3> all, heard;
    };
    const Case cases[] = {
        {"eight at one distance", ring, {ring.begin(), ring.begin() + 6}},
        {"six near among farther ones", crowd, six},
    };
    const Vector3 wanted(0, 0, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 among = AnswerAmong(c.all, wanted);
        const Vector3 alone = AnswerAmong(c.heard, wanted);
        // Without this, two answers that both ignored their neighbours would pass as equal.
        EXPECT_NE(among, wanted);
        // Exact equality shows that the ones beyond six had no influence at all, not just a small
        // one.
        EXPECT_EQ(among.x, alone.x);
        EXPECT_EQ(among.z, alone.z);
    }
}

TEST_F(NavigationTest, AWallWithinTheStepsReachBendsTheAnswer) {
    // In the middle of the corridor, walking at its east wall about a metre away with a neighbour
    // in the way: the wall, well within a second at that speed, counts.
    const auto answer = [&](bool withGraph) {
        // Both runs place the same two agents, and only the graph differs. What sets the answers
        // apart is then the wall.
        Engine::Instance().Reset();
        if (withGraph) {
            Navigation::AddGraph(map->Name(), map->navmesh());
        }
        RVOController* self = BareAgent("Self", {0, 0, 3});
        BareAgent("Other", {1, 0, 3.3f});
        Engine::Instance().Step(0.02f);
        return self->Avoid({4, 0, 0});
    };
    const Vector3 walled = answer(true);
    // Takes out every graph before the second run, so that no wall can bend the open answer.
    for (int i = Navigation::GraphCount() - 1; i >= 0; --i) {
        Navigation::RemoveGraph(i);
    }
    const Vector3 open = answer(false);
    // The neighbour bends the answer in both runs. The wall shows only in the walled one heading
    // less far to the east.
    EXPECT_NE(walled, Vector3(4, 0, 0));
    EXPECT_NE(open, Vector3(4, 0, 0));
    EXPECT_LT(walled.x, open.x) << walled.x << " " << open.x;
}

TEST_F(NavigationTest, ACrowdPassesTheDoorwayKeptApartAndEveryoneArrives) {
    map->Instantiate();
    std::vector<Transform*> walkers;
    // Twelve walkers in four columns and three rows. For i = 5 the column is -0.5 and the row 1:
    // it starts at (-0.6, 0, -6.8) and its goal is (-1.25, 0, 11.5). Starts are 1.2 apart, so
    // nobody overlaps at first, and goals 2.5 apart leave room for all to stand.
    for (int i = 0; i < 12; ++i) {
        const float column = static_cast<float>(i % 4) - 1.5f;
        const float row = static_cast<float>(i / 4);
        auto* goal = GameObject::Create("Goal")->GetTransform();
        goal->SetPosition({column * 2.5f, 0, 9 + row * 2.5f});
        walkers.push_back(
            Agent("Walker", {column * 1.2f, 0, -8 + row * 1.2f}, goal, true)->GetTransform());
    }
    // Two walking back the other way through the same door.
    for (int i = 0; i < 2; ++i) {
        auto* goal = GameObject::Create("Goal")->GetTransform();
        goal->SetPosition({static_cast<float>(i) * 2 - 1, 0, -6});
        walkers.push_back(
            Agent("Back", {static_cast<float>(i) * 2 - 1, 0, 12}, goal, true)->GetTransform());
    }
    float closest = 1e9f;
    // 1500 steps are 30 s, enough for fourteen agents to take turns at the door.
    for (int step = 0; step < 1500; ++step) {
        Engine::Instance().Step(0.02f);
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Starts at i + 1, so each pair is measured once: 14 * 13 / 2 = 91 pairs after every
            // step.
            for (size_t j = i + 1; j < walkers.size(); ++j) {
                Vector3 d = walkers[i]->Position() - walkers[j]->Position();
                d.y = 0;
                closest = std::min(closest, d.Magnitude());
            }
        }
    }
    EXPECT_GE(closest, 0.8f - 1e-3f);  // the two radii
    for (size_t i = 0; i < walkers.size(); ++i) {
        auto* ai = walkers[i]->GetGameObject()->GetComponent<AIPath>();
        // Each is held to its own goal, so ending up in the room at someone else's place does not
        // pass.
        EXPECT_LT(Vector3::Distance(walkers[i]->Position(), ai->target()->Position()), 0.5f) << i;
    }
}

// Counts only objects named "Hero", so other colliders that enter the trigger do not change the
// number.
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
    // Walks without avoidance, so this agent has the smoothing modifier on its path instead.
    GameObject* hero = Agent("Hero", map->FindSpawnPoint("Hero")->position, goal, false);
    auto* ai = hero->GetComponent<AIPath>();
    int reached = 0;
    ai->OnTargetReached = [&] { ++reached; };
    std::vector<Vector3> walked;
    // Stops at the first arrival, or after 500 steps, 10 s, so a hero that gets stuck fails the
    // checks below rather than hanging the test.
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
    // Both lines go into one picture, the way really walked first and then the path that was
    // planned.
    options.paths.push_back(walked);
    options.paths.push_back(ai->path().vectorPath);
    TopDownPicture::WritePng(out.Path() / "battle-floor.png", options);
    EXPECT_GT(Files::ReadAllBytes(out.Path() / "battle-floor.png").size(), 1000u);
}

}  // namespace
}  // namespace platform::test
