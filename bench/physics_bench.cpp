// On the sample battle floor: ray casts, path searches and one fixed step of 40 agents with
// controllers, avoidance and path following, each beside the raw Bullet or Detour call of the same run.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletCollisionCommon.h>

#include <cstring>

#include <filesystem>

#include "platform/engine/AIPath.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"

namespace {

using namespace platform;

std::shared_ptr<MapAsset> LoadFloor() {
    Engine::Instance().Reset();
    Paths::SetDataPath(std::filesystem::path(ULMARCH_BENCH_SOURCE_DIR) / "assets");
    auto map = MapAsset::Load("Maps/BattleFloor");
    map->Instantiate();
    Navigation::AddGraph(map->Name(), map->navmesh());
    Physics::SyncTransforms();
    return map;
}

// 1,000 downward rays over the floor through our query.
void BM_RayCasts(benchmark::State& state) {
    LoadFloor();
    const int ground = static_cast<int>(LayerMask::GetMask({"Ground"}).Value());
    RaycastHit hit;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const float x = static_cast<float>(i % 40) * 0.25f - 5;
            const float z = static_cast<float>(i / 40) * 0.8f - 9;
            benchmark::DoNotOptimize(
                Physics::Raycast(Vector3(x, 5, z), Vector3(0, -1, 0), hit, 20, ground));
        }
    }
    Engine::Instance().Reset();
}
BENCHMARK(BM_RayCasts)->Unit(benchmark::kMicrosecond);

// The same 1,000 rays straight into a bare Bullet world holding the floor's boxes.
void BM_RayCastsRawBullet(benchmark::State& state) {
    auto map = LoadFloor();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const auto& c : map->colliders()) {
        if (c.layer != "Ground")
            continue;
        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(c.size.x, c.size.y, c.size.z) * 0.5f));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->setWorldTransform(btTransform(
            btQuaternion::getIdentity(), btVector3(c.center.x, c.center.y, c.center.z)));
        world.addCollisionObject(objects.back().get());
    }
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const float x = static_cast<float>(i % 40) * 0.25f - 5;
            const float z = static_cast<float>(i / 40) * 0.8f - 9;
            btCollisionWorld::ClosestRayResultCallback cb(btVector3(x, 5, z), btVector3(x, -15, z));
            world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            benchmark::DoNotOptimize(cb.hasHit());
        }
    }
    for (auto& o : objects)
        world.removeCollisionObject(o.get());
    Engine::Instance().Reset();
}
BENCHMARK(BM_RayCastsRawBullet)->Unit(benchmark::kMicrosecond);

// 100 path searches from the first room to the second.
void BM_PathSearches(benchmark::State& state) {
    LoadFloor();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>(i % 8) - 4;
            benchmark::DoNotOptimize(Navigation::FindPath(Vector3(x, 0, -8), Vector3(-x, 0, 12)));
        }
    }
    Engine::Instance().Reset();
}
BENCHMARK(BM_PathSearches)->Unit(benchmark::kMicrosecond);

// The same searches straight on Detour: nearest polygons, A*, the straight path.
void BM_PathSearchesRawDetour(benchmark::State& state) {
    auto map = LoadFloor();
    const auto& bytes = map->navmesh();
    auto* data =
        static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), bytes.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    dtQueryFilter filter;
    const float extents[3] = {2, 4, 2};
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>(i % 8) - 4;
            const float s[3] = {x, 0, -8};
            const float e[3] = {-x, 0, 12};
            dtPolyRef a = 0, b = 0;
            float ns[3], ne[3];
            query->findNearestPoly(s, extents, &filter, &a, ns);
            query->findNearestPoly(e, extents, &filter, &b, ne);
            dtPolyRef polys[512];
            int count = 0;
            query->findPath(a, b, ns, ne, &filter, polys, &count, 512);
            float straight[512 * 3];
            int points = 0;
            query->findStraightPath(ns, ne, polys, count, straight, nullptr, nullptr, &points, 512);
            benchmark::DoNotOptimize(points);
        }
    }
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    Engine::Instance().Reset();
}
BENCHMARK(BM_PathSearchesRawDetour)->Unit(benchmark::kMicrosecond);

// One fixed step of 40 walking agents; range(0) 0 is the same step with the agents standing still
// (no path following, no avoidance): the cost of the frame around them.
void BM_AgentsFixedStep(benchmark::State& state) {
    LoadFloor();
    auto* goal = GameObject::Create("Goal")->GetTransform();
    goal->SetPosition({0, 0, 12});
    for (int i = 0; i < 40; ++i) {
        auto* go = GameObject::Create("Agent");
        go->SetLayer(LayerMask::NameToLayer("Monster"));
        go->GetTransform()->SetPosition(
            {static_cast<float>(i % 8) - 3.5f, 0, -9.0f + static_cast<float>(i / 8) * 0.9f});
        go->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
        go->AddComponent<Seeker>();
        go->AddComponent<RVOController>();
        auto* ai = go->AddComponent<AIPath>();
        ai->SetTarget(goal);
        ai->canMove = state.range(0) == 1;
        ai->canSearch = state.range(0) == 1;
    }
    Engine& engine = Engine::Instance();
    for (int i = 0; i < 5; ++i)
        engine.Step(Time::fixedDeltaTime());
    for (auto _ : state) {
        engine.Step(Time::fixedDeltaTime());
    }
    engine.Reset();
}
BENCHMARK(BM_AgentsFixedStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
