// The battle camera of this build until the camera area installs its own on the camera resource:
// a world camera that follows its target from a fixed offset, moves down on request, changes and
// tweens its target, and counts its shakes. Register() provides the resource when nothing else
// does.
#pragma once

#include <vector>

#include "battle/flow/BattleFlowSeams.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class StandInCamera final : public Flint::FlintBehaviour, public IPlayerCamera {
public:
    PLATFORM_CLONABLE(StandInCamera)

    // The camera resource with a world camera and this component, unless one is registered.
    static void Register();

    void ShakeCritial() override { ++Shakes; }
    platform::Camera* WorldCamera() const override;
    void Init(platform::Transform* target, float fov, bool useCameraPos,
              CameraPos solidPos) override;
    void SetIsEnablePlayCamera(bool enable) override { _follow = enable; }
    bool IsEnablePlayCamera() const override { return _follow; }
    void ChangeTarget(platform::Transform* target) override;
    void TweenTarget(const Person* other) override { TweenTargets.push_back(other); }
    platform::Routine MoveCameraDownCor(float distance, float time) override;

    platform::Transform* Target() const { return _target.Get(); }

    float Fov = 0;
    bool UseCameraPos = false;
    CameraPos SolidPos = CameraPos::down;
    int Shakes = 0;
    std::vector<const Person*> TweenTargets;
    // From the target to the camera while following.
    platform::Vector3 Offset{0, 12, -10};

protected:
    void LateUpdate() override;

private:
    platform::WeakRef<platform::Transform> _target;
    bool _follow = true;
    float _sunk = 0;  // how far MoveCameraDownCor has lowered the view
};

}  // namespace Orvex::Data
