// Shakes its object (put it on the camera below the followed rig, so following and shaking do not
// fight): the local position swings between `vibrato` points, each turned about 180 degrees from the
// last (plus up to ± randomness / 2 degrees), with an amplitude falling from `strength` to zero over
// `duration`; rotation swings likewise by up to `rotation` degrees. `smoothness` eases towards each
// point. The points come from the engine's seeded Random, so a replay shakes alike. A shake runs on
// the game clock, or the real one with ignoreTimeScale (so it ends while the game is paused); at its
// end the object is back in place and the callback runs. Ticked in the camera pass.
#pragma once

#include <functional>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class CameraShake2D final : public Behaviour {
public:
    struct ShakeSettings {
        float duration = 0.5f;
        Vector2 strength{1, 1};
        int vibrato = 10;
        float randomness = 90;    // degrees
        float initialAngle = -1;  // degrees; below 0: random
        Vector3 rotation;         // degrees per axis at full strength
        float smoothness = 0.1f;  // 0..1 of each swing spent easing
        bool ignoreTimeScale = false;
    };

    CameraShake2D() = default;
    CameraShake2D(const CameraShake2D& other) : Behaviour(other) {}
    ~CameraShake2D() override;
    PLATFORM_CLONABLE(CameraShake2D)

    // Starts a shake (one under way stops first, without its callback).
    void Shake(const ShakeSettings& settings, std::function<void()> onEnd = {});
    // Ends the shake at once, back in place; the callback does not run.
    void StopShaking();
    bool IsShaking() const { return shaking_; }

    void Step(float scaledDelta, float unscaledDelta);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const Vector3& offset, const Vector3& angles);

    ShakeSettings settings_;
    std::function<void()> onEnd_;
    bool shaking_ = false;
    float elapsed_ = 0;
    float angle_ = 0;
    int point_ = -1;
    Vector3 from_;
    Vector3 to_;
    Vector3 rotFrom_;
    Vector3 rotTo_;
    Vector3 applied_;
    Vector3 appliedRot_;
};

}  // namespace platform
