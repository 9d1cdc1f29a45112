#include "platform/engine/RVOController.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/ComponentList.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/VelocitySampler.h"

namespace platform {

namespace detail {
std::uint64_t NavigationRevision();
bool GatherWalls(const Vector3& at, float range, dtLocalBoundary& walls);
}  // namespace detail

namespace {

// As Detour's crowd: the nearest six neighbours and the walls within twelve radii, sampled over
// 2.5 s (its demo's "good" pattern: 45 samples), the walls gathered again once the agent moved a
// quarter of that away.
constexpr int MaxNeighbours = 6;
constexpr int MaxWalls = 8;
static_assert(MaxNeighbours <= VelocitySampler::MaxCircles &&
              MaxWalls == VelocitySampler::MaxSegments);
constexpr float RangeInRadii = 12;

// Detour's crowd's settings for its adaptive sampling.
const VelocitySamplerParams& Params() {
    static const VelocitySamplerParams params = [] {
        VelocitySamplerParams p;
        p.velBias = 0.5f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.divisions = 7;
        p.rings = 2;
        p.depth = 3;
        return p;
    }();
    return params;
}

VelocitySampler& Sampler() {
    static VelocitySampler sampler;
    return sampler;
}

struct Neighbour {
    int sample;  // its place in the snapshot
    int order;   // and in the joining order
    float distanceSq;
};

float FlatDistanceSq(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Whether an agent at `self` taking `wanted` meets one at `other` keeping `otherVelocity` within the
// horizon, on the ground: the sampler's own sweep of two circles. Overlapping agents that already
// draw apart do not meet.
bool Closing(const Vector3& self, const Vector3& wanted, float radius, const Vector3& other,
             const Vector3& otherVelocity, float otherRadius, float horizon) {
    const float sx = other.x - self.x, sz = other.z - self.z;
    const float vx = wanted.x - otherVelocity.x, vz = wanted.z - otherVelocity.z;
    const float a = vx * vx + vz * vz;
    const float b = vx * sx + vz * sz;
    if (a < 1e-4f || b <= 0) {
        return false;  // moving together, or apart
    }
    const float r = radius + otherRadius;
    const float c = sx * sx + sz * sz - r * r;
    const float d = b * b - a * c;
    if (d < 0) {
        return false;  // passing clear
    }
    return (b - std::sqrt(d)) / a <= horizon;
}

}  // namespace

// The agents as they stood at the start of the fixed step, bucketed on a uniform grid over the
// ground plane so a question walks only the cells within its reach. The samples lie cell by cell
// (each cell's run in joining order), so a question reads its cells' agents in order from one
// compact array; what only the chosen neighbours need lies apart.
struct RVOController::Snapshot {
    struct Sample {
        Vector3 position;  // its centre
        float radius;
        float height;
        int layer;  // -1 once it left during the step
        int order;  // its place in the joining order
    };
    struct Motion {
        Vector3 velocity;  // zero when it stands or is locked
        Vector3 desired;
    };

    std::vector<Sample> samples;
    std::vector<Motion> motions;  // each sample's
    float maxRadius = 0;
    float cell = 1;  // metres a side
    float minX = 0, minZ = 0;
    int columns = 0, rows = 0;
    std::vector<int> cellStart;  // columns * rows + 1 offsets into samples

    // The one snapshot, retaken at the start of every fixed step once an agent joined.
    static Snapshot& Current();
    void Take(ComponentList<RVOController>& agents);
    // Visits the samples that may lie within `reach` of `at` (`visit(first, last)`: a cell's run of
    // them), ring of cells by ring outwards; after each ring `done(beyond)` is asked, `beyond` the
    // least distance an unvisited sample can lie at.
    template <class Visit, class Done>
    void ForEachNearest(const Vector3& at, float reach, Visit&& visit, Done&& done) const;

private:
    int Column(float x) const;
    int Row(float z) const;

    // While taking: the agents in joining order, their samples and cells.
    std::vector<RVOController*> joinedAgents_;
    std::vector<Sample> joined_;
    std::vector<Motion> joinedMotions_;
    std::vector<int> cellOf_;
    std::vector<int> cursor_;  // each cell's next free slot while filling
};

namespace {

ComponentList<RVOController>& Agents() {
    static ComponentList<RVOController> agents;
    return agents;
}

}  // namespace

RVOController::Snapshot& RVOController::Snapshot::Current() {
    static Snapshot snapshot;
    static const bool registered =
        (EnginePasses::Add(EnginePass::StepStart, PassRank::AgentSnapshot,
                           [] { snapshot.Take(Agents()); }),
         true);
    (void)registered;
    return snapshot;
}

void RVOController::Snapshot::Take(ComponentList<RVOController>& agents) {
    joinedAgents_.clear();
    joined_.clear();
    joinedMotions_.clear();
    maxRadius = 0;
    // Answered(), its frame read once for all of them.
    const int lastFrame = Time::frameCount() - 1;
    float maxX = 0, maxZ = 0;
    agents.ForEach([&](RVOController& a) {
        const bool moving = !a.moveDisabled && a.askedFrame_ >= lastFrame;
        const Vector3 at = a.GetTransform()->Position() + a.center;
        if (joined_.empty()) {
            minX = maxX = at.x;
            minZ = maxZ = at.z;
        } else {
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            minZ = std::min(minZ, at.z);
            maxZ = std::max(maxZ, at.z);
        }
        joined_.push_back(
            {at, a.radius, a.height, a.GetGameObject()->Layer(), static_cast<int>(joined_.size())});
        joinedMotions_.push_back(
            {moving ? a.velocity_ : Vector3::Zero(), moving ? a.desired_ : Vector3::Zero()});
        joinedAgents_.push_back(&a);
        maxRadius = std::max(maxRadius, a.radius);
    });
    samples.clear();
    motions.clear();
    columns = rows = 0;
    if (joined_.empty()) {
        return;
    }
    // A quarter of the longest reach a side: a question in a dense crowd stops after a few cells, one
    // in a sparse crowd walks about 9 x 9. Agents spread far apart get larger cells, so the grid
    // never outgrows the agents.
    cell = std::max(0.25f, 0.25f * (RangeInRadii + 1) * maxRadius);
    // In a dense crowd about two agents a cell, so that a question stops after a ring or two of
    // few agents: the neighbours found are the same whatever the cell's size.
    const float area = std::max(1.0f, (maxX - minX) * (maxZ - minZ));
    cell = std::max(0.25f,
                    std::min(cell, std::sqrt(2.0f * area / static_cast<float>(joined_.size()))));
    const size_t most = std::max<size_t>(64, joined_.size() * 4);
    while ((std::floor((maxX - minX) / cell) + 1) * (std::floor((maxZ - minZ) / cell) + 1) >
           static_cast<float>(most)) {
        cell *= 2;
    }
    columns = static_cast<int>((maxX - minX) / cell) + 1;
    rows = static_cast<int>((maxZ - minZ) / cell) + 1;
    cellStart.assign(static_cast<size_t>(columns * rows) + 1, 0);
    cellOf_.resize(joined_.size());
    for (size_t i = 0; i < joined_.size(); ++i) {
        cellOf_[i] = Row(joined_[i].position.z) * columns + Column(joined_[i].position.x);
        ++cellStart[static_cast<size_t>(cellOf_[i]) + 1];
    }
    for (size_t c = 1; c < cellStart.size(); ++c) {
        cellStart[c] += cellStart[c - 1];
    }
    samples.resize(joined_.size());
    motions.resize(joined_.size());
    cursor_.assign(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < joined_.size(); ++i) {
        const int slot = cursor_[static_cast<size_t>(cellOf_[i])]++;
        samples[static_cast<size_t>(slot)] = joined_[i];
        motions[static_cast<size_t>(slot)] = joinedMotions_[i];
        joinedAgents_[i]->sample_ = slot;
    }
}

namespace {

// The cell along one axis, clamped before the conversion so a far point stays defined.
int CellIndex(float offset, float cell, int count) {
    const float at = std::floor(offset / cell);
    if (!(at > 0)) {
        return 0;
    }
    return at >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(at);
}

}  // namespace

int RVOController::Snapshot::Column(float x) const {
    return CellIndex(x - minX, cell, columns);
}

int RVOController::Snapshot::Row(float z) const {
    return CellIndex(z - minZ, cell, rows);
}

template <class Visit, class Done>
void RVOController::Snapshot::ForEachNearest(const Vector3& at, float reach, Visit&& visit,
                                             Done&& done) const {
    const float fx = (at.x - minX) / cell;
    const float fz = (at.z - minZ) / cell;
    if (columns == 0 || !(std::fabs(fx) < 1e6f && std::fabs(fz) < 1e6f)) {
        return;  // nothing stands anywhere near
    }
    const int hx = static_cast<int>(std::floor(fx));
    const int hz = static_cast<int>(std::floor(fz));
    const float inX = at.x - minX - static_cast<float>(hx) * cell;
    const float inZ = at.z - minZ - static_cast<float>(hz) * cell;
    const float edge = std::max(0.0f, std::min({inX, cell - inX, inZ, cell - inZ}));
    const auto visitCell = [&](int c, int r) {
        if (c < 0 || c >= columns) {
            return;
        }
        const size_t cellIndex = static_cast<size_t>(r * columns + c);
        if (cellStart[cellIndex] < cellStart[cellIndex + 1]) {
            visit(cellStart[cellIndex], cellStart[cellIndex + 1]);
        }
    };
    for (int k = 0;; ++k) {
        for (int r = std::max(hz - k, 0); r <= std::min(hz + k, rows - 1); ++r) {
            if (r == hz - k || r == hz + k) {
                for (int c = hx - k; c <= hx + k; ++c) {
                    visitCell(c, r);
                }
            } else {
                visitCell(hx - k, r);
                visitCell(hx + k, r);
            }
        }
        // Whatever is still unvisited lies outside the square walked so far.
        const float beyond = edge + static_cast<float>(k) * cell;
        const bool covered =
            hx - k <= 0 && hx + k >= columns - 1 && hz - k <= 0 && hz + k >= rows - 1;
        if (covered || beyond >= reach || done(beyond)) {
            return;
        }
    }
}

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
    Leave();
}

void RVOController::OnEnable() {
    Agents().Add(this);
    Snapshot::Current();
}

void RVOController::OnDisable() {
    Leave();
    askedFrame_ = -2;
}

void RVOController::Leave() {
    Agents().Remove(this);
    // Gone for the rest of the step too.
    if (sample_ >= 0) {
        Snapshot::Current().samples[static_cast<size_t>(sample_)].layer = -1;
        sample_ = -1;
    }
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
    const Snapshot& snapshot = Snapshot::Current();
    // The nearest six so far, nearest first (ties by joining order): kept as the walk goes, so a
    // dense crowd costs an insertion into six per agent visited, not a selection over all of them.
    Neighbour nearest[MaxNeighbours];
    int found = 0;
    const auto nearer = [](const Neighbour& a, const Neighbour& b) {
        return a.distanceSq != b.distanceSq ? a.distanceSq < b.distanceSq : a.order < b.order;
    };
    // A cell's run of samples at a time, its agents in order; the cheapest test that rejects most
    // in a crowd (farther than the sixth found) comes first.
    const int own = sample_;
    const unsigned avoided = static_cast<unsigned>(collidesWith);
    const auto visit = [&, own, avoided](int first, int last) {
        const Snapshot::Sample* const samples = snapshot.samples.data();
        for (int i = first; i < last; ++i) {
            const Snapshot::Sample& other = samples[i];
            const float distanceSq = FlatDistanceSq(other.position, self);
            if (found == MaxNeighbours && distanceSq > nearest[MaxNeighbours - 1].distanceSq) {
                continue;
            }
            const float reach = range + other.radius;
            if (!(distanceSq < reach * reach) || i == own || other.layer < 0 ||
                !((avoided >> other.layer) & 1u)) {
                continue;
            }
            if (std::fabs(other.position.y - self.y) >= (height + other.height) * 0.5f) {
                continue;  // another floor
            }
            const Neighbour n{i, other.order, distanceSq};
            if (found == MaxNeighbours && !nearer(n, nearest[MaxNeighbours - 1])) {
                continue;
            }
            int at = found < MaxNeighbours ? found++ : MaxNeighbours - 1;
            for (; at > 0 && nearer(n, nearest[at - 1]); --at) {
                nearest[at] = nearest[at - 1];
            }
            nearest[at] = n;
        }
    };
    // Once six are nearer than anything unvisited (with a little slack for rounding), the rest of
    // the crowd cannot change the choice: a dense crowd costs its nearest few, not all in reach.
    const auto done = [&](float beyond) {
        if (found < MaxNeighbours) {
            return false;
        }
        const float bound = beyond * 0.999f;
        return nearest[MaxNeighbours - 1].distanceSq < bound * bound;
    };
    snapshot.ForEachNearest(self, range + snapshot.maxRadius, visit, done);
    // Alone, the path (which keeps off the walls already) is followed as it is.
    if (found == 0) {
        return desired;
    }
    Neighbour* const near = nearest;
    Neighbour* const nearEnd = nearest + found;
    // Sampled only when one of them is closing: where none is, the wanted velocity keeps clear over
    // the whole horizon, and a crowd walking one way, or standing, costs no sampling.
    const bool threatened = std::any_of(near, nearEnd, [&](const Neighbour& n) {
        const Snapshot::Sample& other = snapshot.samples[static_cast<size_t>(n.sample)];
        return Closing(self, wanted, radius, other.position,
                       snapshot.motions[static_cast<size_t>(n.sample)].velocity, other.radius,
                       Params().horizTime);
    });
    if (!threatened) {
        return desired;
    }
    // The grid's cells come in no joining order; the query is handed them in that order.
    for (Neighbour* n = near + 1; n < nearEnd; ++n) {
        for (Neighbour* at = n; at > near && at->order < (at - 1)->order; --at) {
            std::swap(*at, *(at - 1));
        }
    }
    VelocitySampler& sampler = Sampler();
    sampler.Reset();
    for (const Neighbour* n = near; n != nearEnd; ++n) {
        const Snapshot::Sample& other = snapshot.samples[static_cast<size_t>(n->sample)];
        const Snapshot::Motion& moves = snapshot.motions[static_cast<size_t>(n->sample)];
        const float p[3] = {other.position.x, other.position.y, other.position.z};
        // A locked agent stands; the others move as they did, wanting what they last wanted.
        const float vel[3] = {moves.velocity.x, 0, moves.velocity.z};
        const float dvel[3] = {moves.desired.x, 0, moves.desired.z};
        sampler.AddCircle(p, other.radius, vel, dvel);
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
    // A sample meets a wall only along its own ray over one second, so a wall beyond the fastest
    // sample's reach can change no penalty: leaving it out spares every sample its test. The slack
    // covers the sampler's own rounding (it admits samples up to a millimetre over the speed).
    const float wallReach = (speed + 0.001f) * 1.01f + 0.02f;
    for (int i = 0; i < walls_->boundary.getSegmentCount(); ++i) {
        const float* s = walls_->boundary.getSegment(i);
        float along = 0;
        if (dtTriArea2D(pos, s, s + 3) >= 0.0f &&  // facing the agent
            dtDistancePtSegSqr2D(pos, s, s + 3, along) < wallReach * wallReach) {
            sampler.AddSegment(s, s + 3);
        }
    }
    const float vel[3] = {current.x, 0, current.z};
    const float dvel[3] = {wanted.x, 0, wanted.z};
    float chosen[3] = {0, 0, 0};
    sampler.Sample(pos, radius, speed, vel, dvel, chosen, Params());
    return Vector3(chosen[0], desired.y, chosen[2]);
}

}  // namespace platform
