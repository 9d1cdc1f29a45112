#include "platform/engine/RVOController.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/ComponentList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace detail {
std::uint64_t NavigationRevision();
bool GatherWalls(const Vector3& at, float range, dtLocalBoundary& walls);
}  // namespace detail

namespace {

ComponentList<RVOController>& Agents() {
    static ComponentList<RVOController> agents;
    return agents;
}

// As Detour's crowd: the nearest six neighbours and the walls within twelve radii, sampled over
// 2.5 s (its demo's "good" pattern: 45 samples), the walls gathered again once the agent moved a
// quarter of that away.
constexpr int MaxNeighbours = 6;
constexpr int MaxWalls = 8;
constexpr float RangeInRadii = 12;

const dtObstacleAvoidanceParams& Params() {
    static const dtObstacleAvoidanceParams params = [] {
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.5f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 3;
        return p;
    }();
    return params;
}

struct QueryDeleter {
    void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
};

dtObstacleAvoidanceQuery& Query() {
    static const std::unique_ptr<dtObstacleAvoidanceQuery, QueryDeleter> query = [] {
        std::unique_ptr<dtObstacleAvoidanceQuery, QueryDeleter> q(dtAllocObstacleAvoidanceQuery());
        if (!q || !q->init(MaxNeighbours, MaxWalls)) {
            throw std::runtime_error("Detour's obstacle avoidance query could not be set up");
        }
        return q;
    }();
    return *query;
}

struct Neighbour {
    const RVOController* agent;
    Vector3 position;
    float distanceSq;
    int order;  // in joining order
};

float FlatDistanceSq(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

struct RVOController::Walls {
    dtLocalBoundary boundary;
    Vector3 centre;
    std::uint64_t revision = ~0ull;
};

RVOController::RVOController() = default;

RVOController::RVOController(const RVOController& other)
    : Behaviour(other),
      radius(other.radius),
      height(other.height),
      center(other.center),
      moveDisabled(other.moveDisabled),
      collidesWith(other.collidesWith) {}

RVOController::~RVOController() {
    Agents().Remove(this);
}

void RVOController::OnEnable() {
    Agents().Add(this);
}

void RVOController::OnDisable() {
    Agents().Remove(this);
    askedFrame_ = -2;
}

bool RVOController::Answered() const {
    // An agent that no longer asks stands where it is, as far as the others can tell.
    return askedFrame_ >= Time::frameCount() - 1;
}

Vector3 RVOController::velocity() const {
    return Answered() ? velocity_ : Vector3::Zero();
}

Vector3 RVOController::Avoid(const Vector3& desired) {
    const Vector3 self = GetTransform()->Position() + center;
    const double now = Time::timeAsDouble();
    // The current velocity is what the agent did, not what it was told: blocked, it is zero.
    if (!Answered()) {
        velocity_ = Vector3::Zero();
    } else if (now > askedTime_) {
        velocity_ = (self - askedAt_) * static_cast<float>(1.0 / (now - askedTime_));
        velocity_.y = 0;
    }
    const Vector3 current = velocity_;
    askedAt_ = self;
    askedTime_ = now;
    askedFrame_ = Time::frameCount();
    desired_ = desired;
    const Vector3 wanted(desired.x, 0, desired.z);
    const float speed = wanted.Magnitude();
    if (moveDisabled) {
        return Vector3::Zero();
    }
    if (speed <= 1e-6f) {
        return desired;
    }
    const float range = RangeInRadii * radius;
    std::vector<Neighbour> near;
    int order = 0;
    Agents().ForEach([&](RVOController& other) {
        ++order;
        if (&other == this) {
            return;
        }
        const int layer = other.GetGameObject()->Layer();
        if (!((static_cast<unsigned>(collidesWith) >> layer) & 1u)) {
            return;
        }
        const Vector3 at = other.GetTransform()->Position() + other.center;
        if (std::fabs(at.y - self.y) >= (height + other.height) * 0.5f) {
            return;  // another floor
        }
        const float distanceSq = FlatDistanceSq(at, self);
        const float reach = range + other.radius;
        if (distanceSq < reach * reach) {
            near.push_back({&other, at, distanceSq, order});
        }
    });
    // Alone, the path (which keeps off the walls already) is followed as it is.
    if (near.empty()) {
        return desired;
    }
    if (near.size() > static_cast<size_t>(MaxNeighbours)) {
        std::partial_sort(near.begin(), near.begin() + MaxNeighbours, near.end(),
                          [](const Neighbour& a, const Neighbour& b) {
                              return a.distanceSq != b.distanceSq ? a.distanceSq < b.distanceSq
                                                                  : a.order < b.order;
                          });
        near.resize(MaxNeighbours);
        std::sort(near.begin(), near.end(),
                  [](const Neighbour& a, const Neighbour& b) { return a.order < b.order; });
    }
    dtObstacleAvoidanceQuery& query = Query();
    query.reset();
    for (const Neighbour& n : near) {
        const float p[3] = {n.position.x, n.position.y, n.position.z};
        // A locked agent stands; the others move as they did, wanting what they last wanted.
        const bool moving = !n.agent->moveDisabled && n.agent->Answered();
        const Vector3 v = moving ? n.agent->velocity_ : Vector3::Zero();
        const Vector3 d = moving ? n.agent->desired_ : Vector3::Zero();
        const float vel[3] = {v.x, 0, v.z};
        const float dvel[3] = {d.x, 0, d.z};
        query.addCircle(p, n.agent->radius, vel, dvel);
    }
    const float pos[3] = {self.x, self.y, self.z};
    if (!walls_) {
        walls_ = std::make_unique<Walls>();
    }
    const std::uint64_t revision = detail::NavigationRevision();
    if (walls_->revision != revision ||
        FlatDistanceSq(walls_->centre, self) > range * range * (0.25f * 0.25f)) {
        detail::GatherWalls(self, range, walls_->boundary);
        walls_->centre = self;
        walls_->revision = revision;
    }
    for (int i = 0; i < walls_->boundary.getSegmentCount(); ++i) {
        const float* s = walls_->boundary.getSegment(i);
        if (dtTriArea2D(pos, s, s + 3) >= 0.0f) {  // facing the agent
            query.addSegment(s, s + 3);
        }
    }
    const float vel[3] = {current.x, 0, current.z};
    const float dvel[3] = {wanted.x, 0, wanted.z};
    float chosen[3] = {0, 0, 0};
    query.sampleVelocityAdaptive(pos, radius, speed, vel, dvel, chosen, &Params());
    return Vector3(chosen[0], desired.y, chosen[2]);
}

}  // namespace platform
