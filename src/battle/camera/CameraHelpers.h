// Small camera and transform components used outside the battle camera: a plain follower (the
// first-login tutorial's camera), a field of view that keeps the town's horizontal extent on any
// screen shape, an object that keeps its world rotation while its parent turns, and one that keeps
// looking at a target.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Camera;
}

namespace Orvex::Data {

class PlayerCameraSimpleFollow final : public Flint::FlintBehaviour {
public:
    PlayerCameraSimpleFollow() = default;
    PlayerCameraSimpleFollow(const PlayerCameraSimpleFollow& other)
        : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(PlayerCameraSimpleFollow)

    void Init(platform::Transform* target, const platform::Vector3& offset);

protected:
    void Update() override;

private:
    bool isInited = false;
    platform::Vector3 _offset;
    platform::WeakRef<platform::Transform> _target;
};

class AdjustCamFovByWidth final : public Flint::FlintBehaviour {
public:
    AdjustCamFovByWidth() = default;
    AdjustCamFovByWidth(const AdjustCamFovByWidth& other)
        : Flint::FlintBehaviour(other), _fovOf720_1080(other._fovOf720_1080) {}
    PLATFORM_CLONABLE(AdjustCamFovByWidth)

    // The vertical field of view a 720 x 1080 screen gets, in single precision like the engine.
    static float FovFor(float fovOf720_1080, int width, int height);

    float FovOf720_1080() const { return _fovOf720_1080; }
    void SetFovOf720_1080(float fov) { _fovOf720_1080 = fov; }
    // Adjusts now and every frame while less than `time` seconds of game time have passed.
    void AdjustForTime(float time);

protected:
    void Start() override;

private:
    void Adjust();
    platform::Routine AdjustFor(float time);

    float _fovOf720_1080 = 76;
    platform::WeakRef<platform::Camera> _cam;
};

class RotationFreeze final : public Flint::FlintBehaviour {
public:
    RotationFreeze() = default;
    RotationFreeze(const RotationFreeze& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(RotationFreeze)

protected:
    void OnEnable() override;
    void Update() override;

private:
    platform::Quaternion _rotation;
};

class LookAtSomeOne final : public Flint::FlintBehaviour {
public:
    LookAtSomeOne() = default;
    LookAtSomeOne(const LookAtSomeOne& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(LookAtSomeOne)

    platform::WeakRef<platform::GameObject> Target;

protected:
    void Update() override;
};

}  // namespace Orvex::Data
