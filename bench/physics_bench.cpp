// On the sample battle floor: ray casts, path searches and one fixed step of 40 agents with
// controllers, avoidance and path following, each beside the raw Bullet or Detour call of the same run.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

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
#include "platform/engine/VelocitySampler.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace platform::detail {
bool GatherWalls(const Vector3& at, float range, dtLocalBoundary& walls);
}  // namespace platform::detail

namespace {

using namespace platform;

std::shared_ptr<MapAsset> LoadFloor() {
    Engine::Instance().Reset();
    Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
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

// The 40 agents' moves straight on Bullet and Detour, for the step's baseline doing the step's work: a
// bare collision world with the floor's boxes and a capsule per agent, where each walking agent
// sweeps as a grounded move does (up by the step offset, across by its step, down over the lift, the
// press and the snap), every sweep a Bullet cast, and Detour's obstacle-avoidance query choosing the
// velocity of each agent that has a neighbour closing, among its nearest six neighbours and the walls
// facing it, with the controller's settings.
class RawAgents {
public:
    explicit RawAgents(const MapAsset& map)
        : world_(&dispatcher_, &broadphase_, &configuration_),
          query_(dtAllocObstacleAvoidanceQuery()) {
        for (const auto& c : map.colliders()) {
            if (c.trigger)
                continue;
            Add(std::make_unique<btBoxShape>(btVector3(c.size.x, c.size.y, c.size.z) * 0.5f),
                c.center);
        }
        query_->init(6, platform::VelocitySampler::MaxSegments);
        const platform::VelocitySamplerParams controller;
        params_.velBias = controller.velBias;
        params_.weightDesVel = controller.weightDesVel;
        params_.weightCurVel = controller.weightCurVel;
        params_.weightSide = controller.weightSide;
        params_.weightToi = controller.weightToi;
        params_.horizTime = controller.horizTime;
        params_.gridSize = 33;
        params_.adaptiveDivs = static_cast<unsigned char>(controller.divisions);
        params_.adaptiveRings = static_cast<unsigned char>(controller.rings);
        params_.adaptiveDepth = static_cast<unsigned char>(controller.depth);
    }
    ~RawAgents() {
        for (auto& o : objects_)
            world_.removeCollisionObject(o.get());
        dtFreeObstacleAvoidanceQuery(query_);
    }

    // Places the capsules where the agents stand and notes their moves (untimed), as the step's
    // snapshot takes them at its start.
    void Follow(const std::vector<AIPath*>& agents) {
        while (capsules_.size() < agents.size()) {
            capsules_.push_back(Add(std::make_unique<btCapsuleShape>(0.5f, 1.0f), Vector3()));
            walls_.push_back(std::make_unique<Walls>());
        }
        moves_.clear();
        for (size_t i = 0; i < agents.size(); ++i) {
            const Vector3 feet = agents[i]->GetTransform()->Position();
            const Vector3 centre = feet + Vector3(0, 1, 0);
            capsules_[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
            world_.updateSingleAabb(capsules_[i]);
            const auto* rvo = agents[i]->GetComponent<RVOController>();
            moves_.push_back({feet, centre, agents[i]->velocity() * Time::fixedDeltaTime(),
                              rvo->velocity(), rvo->desiredVelocity()});
        }
    }

    // A grounded move's three sweeps for each agent that moves, each a Bullet cast of its capsule.
    void Sweeps() {
        for (size_t i = 0; i < moves_.size(); ++i) {
            const Move& m = moves_[i];
            if (m.step.x == 0 && m.step.z == 0)
                continue;
            btVector3 at(m.centre.x, m.centre.y, m.centre.z);
            at += btVector3(0, 0.3f, 0) * Sweep(i, at, btVector3(0, 0.3f, 0));
            const btVector3 across(m.step.x, 0, m.step.z);
            at += across * Sweep(i, at, across);
            benchmark::DoNotOptimize(Sweep(i, at, btVector3(0, -0.75f, 0)));
        }
    }

    // The avoidance for each agent that wants to move: its nearest six neighbours within reach of
    // the snapshot, the walls of the graph facing it (gathered again once it moved a quarter of the
    // reach away), sampled by Detour's query where one of the neighbours closes, as the controller
    // decides.
    void Avoidance() {
        constexpr float Range = 6, Reach = 6.5f;
        for (size_t i = 0; i < moves_.size(); ++i) {
            const Move& m = moves_[i];
            if (m.desired.x == 0 && m.desired.z == 0)
                continue;
            nearest_.clear();
            for (size_t j = 0; j < moves_.size(); ++j) {
                const float dx = moves_[j].feet.x - m.feet.x, dz = moves_[j].feet.z - m.feet.z;
                const float distanceSq = dx * dx + dz * dz;
                if (j != i && distanceSq < Reach * Reach)
                    nearest_.emplace_back(distanceSq, j);
            }
            if (nearest_.empty())
                continue;
            if (nearest_.size() > 6) {
                std::partial_sort(nearest_.begin(), nearest_.begin() + 6, nearest_.end());
                nearest_.resize(6);
            }
            const auto closing = [&](const auto& n) {
                const Move& o = moves_[n.second];
                const float sx = o.feet.x - m.feet.x, sz = o.feet.z - m.feet.z;
                const float vx = m.desired.x - o.velocity.x, vz = m.desired.z - o.velocity.z;
                const float a = vx * vx + vz * vz, b = vx * sx + vz * sz;
                const float d = b * b - a * (sx * sx + sz * sz - 1.0f);
                return a >= 1e-4f && b > 0 && d >= 0 && (b - std::sqrt(d)) / a <= 2.5f;
            };
            if (std::none_of(nearest_.begin(), nearest_.end(), closing))
                continue;
            std::sort(nearest_.begin(), nearest_.end(),
                      [](const auto& a, const auto& b) { return a.second < b.second; });
            query_->reset();
            for (const auto& n : nearest_) {
                const Move& o = moves_[n.second];
                const float p[3] = {o.feet.x, o.feet.y, o.feet.z};
                const float v[3] = {o.velocity.x, 0, o.velocity.z};
                const float d[3] = {o.desired.x, 0, o.desired.z};
                query_->addCircle(p, 0.5f, v, d);
            }
            const float p[3] = {m.feet.x, m.feet.y, m.feet.z};
            Walls& walls = *walls_[i];
            const float wx = walls.at.x - m.feet.x, wz = walls.at.z - m.feet.z;
            if (!walls.gathered || wx * wx + wz * wz > Range * Range * (0.25f * 0.25f)) {
                platform::detail::GatherWalls(m.feet, Range, walls.boundary);
                walls.at = m.feet;
                walls.gathered = true;
            }
            // The walls facing it within the fastest sample's reach, as the controller hands them.
            const float speed = std::sqrt(m.desired.x * m.desired.x + m.desired.z * m.desired.z);
            const float wallReach = (speed + 0.001f) * 1.01f + 0.02f;
            for (int w = 0; w < walls.boundary.getSegmentCount(); ++w) {
                const float* segment = walls.boundary.getSegment(w);
                float along = 0;
                if (dtTriArea2D(p, segment, segment + 3) >= 0.0f &&
                    dtDistancePtSegSqr2D(p, segment, segment + 3, along) < wallReach * wallReach)
                    query_->addSegment(segment, segment + 3);
            }
            const float v[3] = {m.velocity.x, 0, m.velocity.z};
            const float d[3] = {m.desired.x, 0, m.desired.z};
            float chosen[3];
            query_->sampleVelocityAdaptive(p, 0.5f, speed, v, d, chosen, &params_);
            benchmark::DoNotOptimize(chosen[0]);
        }
    }

    std::uint64_t Casts() const { return casts_; }

private:
    struct Move {
        Vector3 feet;
        Vector3 centre;
        Vector3 step;
        Vector3 velocity;
        Vector3 desired;
    };
    struct Walls {
        dtLocalBoundary boundary;
        Vector3 at;
        bool gathered = false;
    };
    struct NotSelf final : btCollisionWorld::ClosestConvexResultCallback {
        NotSelf(const btCollisionObject* self, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), self_(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self_;
        }
        const btCollisionObject* self_;
    };

    btCollisionObject* Add(std::unique_ptr<btConvexShape> shape, const Vector3& at) {
        objects_.push_back(std::make_unique<btCollisionObject>());
        objects_.back()->setCollisionShape(shape.get());
        objects_.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world_.addCollisionObject(objects_.back().get());
        shapes_.push_back(std::move(shape));
        return objects_.back().get();
    }
    float Sweep(size_t agent, const btVector3& from, const btVector3& delta) {
        ++casts_;
        const btTransform a(btQuaternion::getIdentity(), from);
        const btTransform b(btQuaternion::getIdentity(), from + delta);
        NotSelf hit(capsules_[agent], a.getOrigin(), b.getOrigin());
        world_.convexSweepTest(
            static_cast<const btConvexShape*>(capsules_[agent]->getCollisionShape()), a, b, hit,
            0.0f);
        return hit.hasHit() ? hit.m_closestHitFraction : 1.0f;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<btConvexShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btCollisionObject*> capsules_;
    std::vector<Move> moves_;
    std::vector<std::unique_ptr<Walls>> walls_;
    std::vector<std::pair<float, size_t>> nearest_;
    std::uint64_t casts_ = 0;
    dtObstacleAvoidanceQuery* query_;
    dtObstacleAvoidanceParams params_{};  // the controller's settings
};

// One fixed step of 40 agents walking between the two rooms through the corridor, beside the raw
// Bullet sweeps and Detour avoidance queries of the same moves (counters: step, raw sweeps, raw
// avoidance, the step's ratio to both, casts per step on each side). range(0) 0: the agents
// standing still (no path following, no avoidance), the cost of the frame around them; 2: as 1
// with every controller sweep cast, as the raw side casts them.
void BM_AgentsFixedStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto map = LoadFloor();
    const bool walking = state.range(0) >= 1;
    CharacterController::SetCastEverySweep(state.range(0) == 2);
    auto* room1 = GameObject::Create("Room1")->GetTransform();
    room1->SetPosition({0, 0, -8});
    auto* room2 = GameObject::Create("Room2")->GetTransform();
    room2->SetPosition({0, 0, 12});
    std::vector<AIPath*> agents;
    for (int i = 0; i < 40; ++i) {
        auto* go = GameObject::Create("Agent");
        go->SetLayer(LayerMask::NameToLayer("Monster"));
        // A grid in the first room, the capsules a little apart.
        go->GetTransform()->SetPosition({(static_cast<float>(i % 8) - 3.5f) * 1.05f, 0,
                                         -9.4f + static_cast<float>(i / 8) * 1.05f});
        go->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
        go->AddComponent<Seeker>();
        go->AddComponent<RVOController>();
        auto* ai = go->AddComponent<AIPath>();
        ai->SetTarget(room2);
        ai->canMove = walking;
        ai->canSearch = walking;
        // Back and forth, so that the agents keep walking whatever the number of steps timed.
        ai->OnTargetReached = [ai, room1, room2] {
            ai->SetTarget(ai->target() == room2 ? room1 : room2);
            ai->SearchPath();
        };
        agents.push_back(ai);
    }
    Engine& engine = Engine::Instance();
    for (int i = 0; i < 5; ++i)
        engine.Step(Time::fixedDeltaTime());
    RawAgents raw(*map);
    double stepNs = 0, sweepsNs = 0, avoidNs = 0;
    const auto casts = CharacterController::CastCount();
    const auto rawCasts = raw.Casts();
    for (auto _ : state) {
        raw.Follow(agents);
        auto start = Clock::now();
        raw.Sweeps();
        sweepsNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        start = Clock::now();
        raw.Avoidance();
        avoidNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        start = Clock::now();
        engine.Step(Time::fixedDeltaTime());
        stepNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["step_us"] = stepNs / steps / 1000.0;
    state.counters["raw_sweeps_us"] = sweepsNs / steps / 1000.0;
    state.counters["raw_avoid_us"] = avoidNs / steps / 1000.0;
    state.counters["ratio"] = walking ? stepNs / (sweepsNs + avoidNs) : 0.0;
    state.counters["casts"] = static_cast<double>(CharacterController::CastCount() - casts) / steps;
    state.counters["raw_casts"] = static_cast<double>(raw.Casts() - rawCasts) / steps;
    CharacterController::SetCastEverySweep(false);
    engine.Reset();
}
// A fixed count of steps: the agents walk back and forth, so equal counts compare equal walks.
BENCHMARK(BM_AgentsFixedStep)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
