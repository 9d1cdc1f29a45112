/*
 * Places a simple battle camera at its target's position plus an offset, less the depth it has
 * been lowered. Changes of target, the lowering routine and the frame update all go through
 * LateUpdate, which does nothing while following is off or the target is gone.
 */
#include "battle/flow/StandInCamera.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

platform::Routine IPlayerCamera::MoveCameraDownCor(float, float) {
    co_return;
}

void StandInCamera::Register() {
    if (platform::Resources::IsRegistered(ResourceName))
        return;
    platform::Resources::RegisterPrefab(ResourceName, [](platform::GameObject& root) {
        root.AddComponent<platform::Camera>();
        root.AddComponent<StandInCamera>();
    });
}

platform::Camera* StandInCamera::WorldCamera() const {
    return GetComponent<platform::Camera>();
}

void StandInCamera::Init(platform::Transform* target, float fov, bool useCameraPos,
                         CameraPos solidPos) {
    Fov = fov;
    UseCameraPos = useCameraPos;
    SolidPos = solidPos;
    // Follow and depth are reset before ChangeTarget, which positions the camera at once from
    // them.
    _follow = true;
    _sunk = 0;
    ChangeTarget(target);
}

void StandInCamera::ChangeTarget(platform::Transform* target) {
    _target = target;
    LateUpdate();
}

platform::Routine StandInCamera::MoveCameraDownCor(float distance, float time) {
    const float start = _sunk;
    float passed = 0;
    while (passed < time) {
        co_await platform::NextFrame{};
        passed += platform::Time::deltaTime();
        // Lowering by 3 over 2 s stands at start + 0.75 after 0.5 s; min() stops a long last frame
        // from overshooting.
        _sunk = start + distance * std::min(1.0f, passed / time);
        LateUpdate();
    }
    // Also the whole move when time is 0 or less, as the loop and its division are then skipped.
    _sunk = start + distance;
    LateUpdate();
}

void StandInCamera::LateUpdate() {
    auto* target = _target.Get();
    if (!_follow || target == nullptr)
        return;
    auto position = target->Position() + Offset;
    position.y -= _sunk;
    GetTransform()->SetPosition(position);
}

}  // namespace Orvex::Data
