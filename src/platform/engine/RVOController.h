// Local avoidance for an agent, on Detour's velocity sampling (reciprocal velocity obstacles, as its
// crowd uses them): the desired velocity is replaced by the sampled one that keeps clear of nearby
// agents (those whose layers are in the avoided mask) and of the navigation graph's walls over the
// sampling horizon, while staying close to the desired and the current velocity. It samples only
// when a neighbour is closing (met within the horizon on the desired velocity); otherwise the
// desired velocity is kept as it is. A locked agent (moveDisabled) is avoided but does not yield.
// Every agent sees the others as they stood at the start of the fixed step (one snapshot, found
// through a grid), so the answers do not hang on the order the agents ask in; neighbours are handed
// to the query in the order they joined, so the result is the same on every run.
#pragma once

#include <memory>

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class RVOController final : public Behaviour {
public:
    RVOController();
    RVOController(const RVOController& other);
    ~RVOController() override;
    PLATFORM_CLONABLE(RVOController)

    float radius = 0.5f;
    float height = 2;
    Vector3 center;
    bool moveDisabled = false;  // locked in place
    int collidesWith = -1;      // layers whose agents it avoids; 0: none

    const Vector3& desiredVelocity() const { return desired_; }
    // How fast the agent went between its latest two questions, as its neighbours see it (zero
    // once it stops asking).
    Vector3 velocity() const;
    // The velocity to use this step for the wanted one (its y kept as given).
    Vector3 Avoid(const Vector3& desired);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Walls;
    struct Snapshot;

    // Asked in this frame or the one before.
    bool Answered() const;
    // Out of the agents and of the current step's snapshot.
    void Leave();

    Vector3 desired_;
    Vector3 velocity_;
    Vector3 askedAt_;       // where it stood at its latest question
    double askedTime_ = 0;  // and when
    int askedFrame_ = -2;
    std::unique_ptr<Walls> walls_;  // the graph's walls around it, kept while it stays near
    int sample_ = -1;               // its entry in the step's snapshot; -1: not in it
};

}  // namespace platform
