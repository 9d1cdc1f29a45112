// The flights from the battle world to the HUD. MoveFromWorldToUI: a bent quadratic Bezier (or a
// straight line) from a world point to a HUD point, reporting its arrival. FlyCoin: a pickup that
// jumps out of a monster, bounces, waits, then flies into the hero. FlyBossBox and FlyBlessBox: a box
// that jumps straight up in front of the camera, opens and reports. FlyPerGot: the per-minute texts
// that fly to their counters while scaling. Visual draws come from the engine's generator.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/hud/HudLook.h"
#include "platform/engine/Animator.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Animator;
class SystemRandom;
class Transform;
}  // namespace platform
namespace platform::ui {
class UiLabel;
}

namespace Orvex::Data {

class MoveFromWorldToUI : public Flint::FlintBehaviour {
public:
    using Reached = std::function<void(MoveFromWorldToUI*)>;

    MoveFromWorldToUI() = default;
    MoveFromWorldToUI(const MoveFromWorldToUI& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(MoveFromWorldToUI)

    // The mover is already under a HUD panel; `targetPosOfUI` is the HUD target's world position.
    void FlyBezier(float minDuration, float maxDuration, float minLocalRotation,
                   float maxLocalRotation, const platform::Vector3& centerPosWorld,
                   const platform::Vector3& targetPosOfUI, Reached onTargetReached);
    // The straight form; `centerPosWorld` is not read.
    void Fly(float minLocalScale, float maxLocalScale, float minDuration, float maxDuration,
             float minLocalRotation, float maxLocalRotation,
             const platform::Vector3& centerPosWorld, const platform::Vector3& startPosOfWorld,
             const platform::Vector3& targetPosOfUI, platform::GameObject* RayCastObj,
             Reached onTargetReached);

    // The last Bezier flight's draws, for whoever checks its curve.
    float Duration() const { return _duration; }
    const platform::Vector3& ControlPoint() const { return _p1; }
    const platform::Vector3& StartPoint() const { return _p0; }

    Reached OnMoveFinish;

private:
    static platform::Routine Bezier(platform::WeakRef<MoveFromWorldToUI> self, platform::Vector3 p0,
                                    platform::Vector3 p1, platform::Vector3 p2, float duration);
    platform::Routine Straight(platform::Vector3 from, platform::Vector3 to, float duration);
    void Report();

    float _duration = 0;
    platform::Vector3 _p0, _p1;
};

class FlyCoin : public Flint::FlintBehaviour {
public:
    using Finished = std::function<void(FlyCoin*)>;

    static inline float G = 35;
    static inline float BounceReduce = 0.6f;

    FlyCoin() = default;
    FlyCoin(const FlyCoin& other);
    PLATFORM_CLONABLE(FlyCoin)

    virtual void Init(const platform::Vector3& startPos, platform::GameObject* flyTarget,
                      Finished flyFinish, float groundHeight, bool useMaxWaitTime);

    void FixedUpdate() override;

    bool Simulating() const { return _startSim; }
    const platform::Vector3& Speed() const { return _startSimSpeed; }
    // How long the last flight into the target took (0 before one).
    float FlightTime() const { return _flightTime; }
    float WaitTime() const { return _waitTime; }

    // Editor values.
    float StartSpeed = 20;
    float MinWaitTime = 1.3f;
    float MaxWaitTime = 2;
    float AddForce = 25;
    float UpAngle = 8;
    float FlySpeed = 18;
    float forceBackToTarget = 2;
    float _colliderRadius = 0.5f;
    bool _randomRotate = false;
    // The stream the flight's look draws from (turn, jump, wait); the engine's when empty, which
    // the battle's own draws share.
    std::shared_ptr<platform::SystemRandom> Draws;

protected:
    float Draw(float min, float max);
    void StartJump(const platform::Vector3& startPos, const platform::Vector3& speed,
                   float groundHeight);
    void Finish();

    Finished _flyFinish;
    bool _useMaxWaitTime = false;
    platform::Vector3 _backToTargetNormal;
    bool _startSim = false;
    platform::Vector3 _startSimSpeed;
    float _startSimTime = 0;
    float _simGroundHeight = 0;
    platform::Vector3 _randomRotation;

private:
    platform::Routine WaitAndFly(platform::WeakRef<platform::Transform> target);

    float _flightTime = 0;
    float _waitTime = 0;
};

class FlyBossBox : public FlyCoin {
public:
    static constexpr float OpenAfter = 1.5f;
    static constexpr float ReportAfterOpen = 1.0f;

    FlyBossBox() = default;
    FlyBossBox(const FlyBossBox& other) : FlyCoin(other) {}
    PLATFORM_CLONABLE(FlyBossBox)

    // `flyTarget` and `useMaxWaitTime` are not read.
    void Init(const platform::Vector3& startPos, platform::GameObject* flyTarget,
              Finished flyFinish, float groundHeight, bool useMaxWaitTime) override;
    virtual platform::Routine OpenBox();

    platform::Animator* _anim() const { return _animPart.Get(GetGameObject(), ""); }

private:
    HudLook::Part<platform::Animator> _animPart;
};

class FlyBlessBox : public FlyBossBox {
public:
    FlyBlessBox() = default;
    FlyBlessBox(const FlyBlessBox& other) : FlyBossBox(other) {}
    PLATFORM_CLONABLE(FlyBlessBox)

    platform::Routine OpenBox() override;
};

class FlyPerGot : public Flint::FlintBehaviour {
public:
    FlyPerGot() = default;
    FlyPerGot(const FlyPerGot& other);
    PLATFORM_CLONABLE(FlyPerGot)

    void Reset();
    void SetToTarget(const std::string& flyText);
    void Fly(const std::string& flyText, std::function<void()> flyFinish);

    // Editor values.
    platform::Vector3 _startPos;  // zero: not taken yet
    float _startScale = 1;
    float _targetScale = 1;
    platform::WeakRef<platform::Transform> _targetPos;
    float _flyTime = 1;

    platform::ui::UiLabel* _flyText() const;
};

}  // namespace Orvex::Data
