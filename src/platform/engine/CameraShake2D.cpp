/*
 * Adds a decaying swing on top of whatever local position and rotation the object has. Shake
 * stores the settings and resets the progress; Step then turns elapsed time into a swing point,
 * picks new goals when a point is reached, and eases between them. Position and rotation are
 * written only through Apply, which remembers its last offset so that it can be taken out again.
 * Both ways to end, running out and StopShaking, apply a zero offset.
 */
#include "platform/engine/CameraShake2D.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Random.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

ComponentList<CameraShake2D>& LiveCameraShakes() {
    return TickedList<CameraShake2D>(
        EnginePass::Camera, PassRank::CameraShake,
        [](CameraShake2D& s) { s.Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace

CameraShake2D::~CameraShake2D() {
    LiveCameraShakes().Remove(this);
}

void CameraShake2D::OnEnable() {
    LiveCameraShakes().Add(this);
}

void CameraShake2D::OnDisable() {
    // Must come with the disable: no later step would take the current offset out, and the object
    // would stay displaced.
    StopShaking();
    LiveCameraShakes().Remove(this);
}

void CameraShake2D::Apply(const Vector3& offset, const Vector3& angles) {
    Transform* t = GetTransform();
    // Swapping the old offset for the new one keeps moves made by others: at x 5 with 1 applied, a
    // new offset of -0.5 gives 3.5, around a rest place of 4.
    t->SetLocalPosition(t->LocalPosition() - applied_ + offset);
    t->SetLocalRotation(t->LocalRotation() * Quaternion::Inverse(Quaternion::Euler(appliedRot_)) *
                        Quaternion::Euler(angles));
    applied_ = offset;
    appliedRot_ = angles;
}

void CameraShake2D::Shake(const ShakeSettings& settings, std::function<void()> onEnd) {
    StopShaking();
    settings_ = settings;
    // At least one point, since Step divides by this count.
    settings_.vibrato = std::max(1, settings.vibrato);
    onEnd_ = std::move(onEnd);
    shaking_ = true;
    elapsed_ = 0;
    point_ = -1;
    angle_ = settings.initialAngle >= 0 ? settings.initialAngle : Random::Range(0.0f, 360.0f);
    from_ = to_ = applied_;
    rotFrom_ = rotTo_ = appliedRot_;
}

void CameraShake2D::StopShaking() {
    if (!shaking_) {
        return;
    }
    shaking_ = false;
    onEnd_ = nullptr;
    Apply({}, {});
}

void CameraShake2D::Step(float scaledDelta, float unscaledDelta) {
    if (!shaking_) {
        return;
    }
    elapsed_ += settings_.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // This also ends a shake with a duration of 0 on its first step, before the duration is used
    // as a divisor below.
    if (elapsed_ >= settings_.duration) {
        // The callback is moved out and the state reset before it runs, so it can start another
        // shake that is not wiped afterwards.
        auto onEnd = std::move(onEnd_);
        onEnd_ = nullptr;
        shaking_ = false;
        Apply({}, {});
        if (onEnd) {
            try {
                onEnd();
            } catch (...) {
                EngineLog::Exception(std::current_exception(), "a camera shake's end callback");
            }
        }
        return;
    }
    const float swing = settings_.duration / static_cast<float>(settings_.vibrato);
    // With a duration of 0.5 and 10 points a swing lasts 0.05, so 0.12 elapsed is point 2. The cap
    // keeps rounding near the end from reaching a point past the last.
    const int point = std::min(settings_.vibrato - 1, static_cast<int>(elapsed_ / swing));
    // A long frame may pass several points; walking through each one draws its random turn, so the
    // angle at a point does not depend on the frame rate. With 10 points the fade runs from 0.9 at
    // the first to 0 at the last.
    while (point_ < point) {
        ++point_;
        // Amplitude falls off linearly over the shake; the last point is the rest position.
        const float fade =
            1.0f - static_cast<float>(point_ + 1) / static_cast<float>(settings_.vibrato);
        if (point_ > 0) {
            angle_ +=
                180.0f + Random::Range(-settings_.randomness * 0.5f, settings_.randomness * 0.5f);
        }
        const float radians = angle_ * Mathf::Deg2Rad;
        // The new swing starts from the offset in place now, even if the previous point was not
        // reached, so there is no jump.
        from_ = applied_;
        rotFrom_ = appliedRot_;
        to_ = Vector3(std::cos(radians) * settings_.strength.x * fade,
                      std::sin(radians) * settings_.strength.y * fade, 0);
        const float side = (point_ % 2 == 0) ? 1.0f : -1.0f;
        rotTo_ = settings_.rotation * (side * fade);
    }
    const float inSwing = (elapsed_ - static_cast<float>(point_) * swing) / swing;
    // With a smoothness of 0.1 the goal is reached a tenth into the swing and held for the rest; 0
    // jumps there directly.
    const float ease = settings_.smoothness > 0
                           ? Mathf::Clamp01(inSwing / std::max(1e-3f, settings_.smoothness))
                           : 1.0f;
    Apply(Vector3::Lerp(from_, to_, ease), Vector3::Lerp(rotFrom_, rotTo_, ease));
}

}  // namespace platform
