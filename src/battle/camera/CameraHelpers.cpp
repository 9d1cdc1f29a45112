/*
 * Moves, aims or widens scene objects from a few independent components that share no state. The
 * follower, the rotation keeper and the looker write their transform once per Update; the field of
 * view component computes an angle from the screen size and writes it to the camera on its own
 * object. Targets and cameras are held weakly, so a missing one skips the write.
 */
#include "battle/camera/CameraHelpers.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

void PlayerCameraSimpleFollow::Init(platform::Transform* target, const platform::Vector3& offset) {
    _target = target;
    _offset = offset;
    isInited = true;
}

void PlayerCameraSimpleFollow::Update() {
    auto* target = _target.Get();
    if (isInited && target != nullptr)
        cachedTransform()->SetPosition(target->Position() + _offset);
}

// Scales the tangent of the half angle by screen height over width, relative to 1080 over 720.
// With 76, a 720 x 1080 screen gives 76 back, while 1080 x 1920 gives a factor of 1280 / 1080 and
// about 85.6 degrees.
float AdjustCamFovByWidth::FovFor(float fovOf720_1080, int width, int height) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float h = static_cast<float>(height);
    const float w = static_cast<float>(width);
    return 2.0f *
           std::atan((h * 720.0f / w) * std::tan(fovOf720_1080 * pi / 180.0f * 0.5f) / 1080.0f) *
           180.0f / pi;
}

void AdjustCamFovByWidth::Start() {
    _cam = GetComponent<platform::Camera>();
    Adjust();
}

void AdjustCamFovByWidth::Adjust() {
    if (auto* cam = _cam.Get())
        cam->SetFieldOfView(
            FovFor(_fovOf720_1080, platform::Screen::Width(), platform::Screen::Height()));
}

void AdjustCamFovByWidth::AdjustForTime(float time) {
    // A hidden camera (the town behind a battle) can run no routine and draws nothing until shown:
    // it takes the field of view at once.
    if (!GetGameObject()->ActiveInHierarchy()) {
        if (!_cam)
            _cam = GetComponent<platform::Camera>();
        Adjust();
        return;
    }
    StartCoroutine(AdjustFor(time));
}

platform::Routine AdjustCamFovByWidth::AdjustFor(float time) {
    if (!_cam)
        _cam = GetComponent<platform::Camera>();
    const float start = platform::Time::time();
    Adjust();
    for (;;) {
        co_await platform::NextFrame{};
        // The first frame at or past the limit ends the routine without another adjustment.
        if (platform::Time::time() - start >= time)
            co_return;
        Adjust();
    }
}

// Each enable takes a fresh rotation, so turning the object while disabled changes what is kept.
void RotationFreeze::OnEnable() {
    _rotation = cachedTransform()->Rotation();
}

void RotationFreeze::Update() {
    cachedTransform()->SetRotation(_rotation);
}

void LookAtSomeOne::Update() {
    if (auto* target = Target.Get())
        cachedTransform()->LookAt(target->GetTransform()->Position(), platform::Vector3::Up());
}

}  // namespace Orvex::Data
