// The trail a weapon leaves: once initialised, while active it records its object's world position
// each animation pass (the newest first, at most maxPoints, each kept for `lifetime`); deactivated it
// stops recording at once, and StopSmoothly fades the trail out over the given seconds first.
#pragma once

#include <deque>

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class WeaponTrail final : public Behaviour {
public:
    struct Point {
        Vector3 position;
        float age = 0;
    };

    WeaponTrail() = default;
    WeaponTrail(const WeaponTrail& other)
        : Behaviour(other), lifetime_(other.lifetime_), maxPoints_(other.maxPoints_) {}
    ~WeaponTrail() override;
    PLATFORM_CLONABLE(WeaponTrail)

    void Init(float lifetime = 0.3f, int maxPoints = 32);
    bool IsInitialized() const { return initialized_; }
    void Activate();
    void Deactivate();
    void StopSmoothly(float fadeSeconds);
    bool IsActive() const { return active_; }
    // 1 while active, falling to 0 during a fade.
    float Alpha() const { return alpha_; }
    const std::deque<Point>& Points() const { return points_; }

    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float lifetime_ = 0.3f;
    int maxPoints_ = 32;
    bool initialized_ = false;
    bool active_ = false;
    float alpha_ = 0;
    float fade_ = 0;
    float fadeLeft_ = 0;
    std::deque<Point> points_;
};

}  // namespace platform
