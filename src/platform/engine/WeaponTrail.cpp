/*
 * Keeps enabled trails in a shared list that the animation pass advances with the scaled frame
 * time. Each advance ages the points and drops expired ones, then either continues a fade or
 * records a new point.
 */
#include "platform/engine/WeaponTrail.h"

#include <algorithm>

#include "platform/engine/EnginePasses.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

ComponentList<WeaponTrail>& LiveWeaponTrails() {
    return TickedList<WeaponTrail>(EnginePass::Animation, PassRank::Trails,
                                   [](WeaponTrail& t) { t.Advance(Time::deltaTime()); });
}

}  // namespace

WeaponTrail::~WeaponTrail() {
    LiveWeaponTrails().Remove(this);
}

void WeaponTrail::OnEnable() {
    LiveWeaponTrails().Add(this);
}

// Only the ticking stops: points, their ages and any running fade stay frozen until the next
// enable.
void WeaponTrail::OnDisable() {
    LiveWeaponTrails().Remove(this);
}

void WeaponTrail::Init(float lifetime, int maxPoints) {
    lifetime_ = lifetime;
    maxPoints_ = std::max(2, maxPoints);
    initialized_ = true;
    points_.clear();
}

void WeaponTrail::Activate() {
    if (!initialized_) {
        Init(lifetime_, maxPoints_);
    }
    // During a fade this cancels it and keeps the points still recorded.
    active_ = true;
    alpha_ = 1;
    fadeLeft_ = 0;
}

void WeaponTrail::Deactivate() {
    active_ = false;
    alpha_ = 0;
    fadeLeft_ = 0;
    points_.clear();
}

void WeaponTrail::StopSmoothly(float fadeSeconds) {
    if (!active_ || fadeSeconds <= 0) {
        Deactivate();
        return;
    }
    fade_ = fadeSeconds;
    fadeLeft_ = fadeSeconds;
}

void WeaponTrail::Advance(float deltaTime) {
    if (!active_) {
        return;
    }
    for (auto& p : points_) {
        p.age += deltaTime;
    }
    // Ages never decrease towards the back, so testing the last point is enough.
    while (!points_.empty() && points_.back().age > lifetime_) {
        points_.pop_back();
    }
    // A fading trail gains no points. With a 0.5 s fade, 0.1 s leaves 0.4, so alpha is 0.8.
    if (fadeLeft_ > 0) {
        fadeLeft_ -= deltaTime;
        alpha_ = std::max(0.0f, fadeLeft_ / fade_);
        if (fadeLeft_ <= 0) {
            Deactivate();
        }
        return;
    }
    points_.push_front({GetTransform()->Position(), 0});
    while (static_cast<int>(points_.size()) > maxPoints_) {
        points_.pop_back();
    }
}

}  // namespace platform
