// Asks the navigation graphs for paths for its object: a request is searched at once (on the main
// thread, so replays match) and answered once, at the seeker point of the next fixed step, after the
// object's enabled path modifiers (SimpleSmoothModifier) have run on it. A newer request replaces one
// not yet answered. traversableTags is the tag mask (-1 all, -3 all but tag 1 "PreventMonster").
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/NavPath.h"
#include "platform/engine/WeakRef.h"

namespace platform {

class PathModifier;

class Seeker final : public Behaviour {
public:
    using OnPathDelegate = std::function<void(NavPath&)>;

    Seeker() = default;
    Seeker(const Seeker& other) : Behaviour(other), traversableTags_(other.traversableTags_) {}
    ~Seeker() override;
    PLATFORM_CLONABLE(Seeker)

    int traversableTags() const { return traversableTags_; }
    void SetTraversableTags(int mask) { traversableTags_ = mask; }

    void StartPath(const Vector3& start, const Vector3& end, OnPathDelegate callback);
    // No request waiting for its answer.
    bool IsDone() const { return !pending_; }
    void CancelCurrentPathRequest() { pending_.reset(); }
    // The latest answered path.
    const NavPath* GetCurrentPath() const { return last_ ? &*last_ : nullptr; }

    // Delivers the waiting answer (the seeker point calls it).
    void Answer();

private:
    struct Pending {
        NavPath path;
        OnPathDelegate callback;
    };
    int traversableTags_ = -1;
    std::optional<Pending> pending_;
    std::optional<NavPath> last_;
    // The object's path modifiers in component order, gathered again only once one of them ended or
    // the object's components changed in number.
    std::vector<WeakRef<PathModifier>> modifiers_;
    int modifiersCount_ = -1;
};

// Rewrites a path's waypoints before its seeker answers.
class PathModifier : public Behaviour {
public:
    virtual void Apply(NavPath& path) = 0;
};

// Smooths a path: cut into segments no longer than maxSegmentLength, then `iterations` passes that
// pull each inner point towards the middle of its neighbours by `strength`; the ends stay.
class SimpleSmoothModifier final : public PathModifier {
public:
    SimpleSmoothModifier() = default;
    SimpleSmoothModifier(const SimpleSmoothModifier& other) = default;
    PLATFORM_CLONABLE(SimpleSmoothModifier)

    bool uniformLength = true;
    float maxSegmentLength = 1.25f;
    int iterations = 8;
    float strength = 0.5f;

    void Apply(NavPath& path) override;
};

}  // namespace platform
