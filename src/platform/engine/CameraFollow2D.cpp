/*
 * Keeps a list of weighted targets and, once per camera pass, moves the object towards their
 * average. Adding and removing only edit entries of the list; the object itself moves in Step
 * alone. Step advances the blends first, then drops finished or dead entries, then asks
 * TargetsMidPoint for the goal, so the average is taken from up-to-date weights. OnEnable and
 * OnDisable decide whether the pass steps this component, while its targets stay listed through a
 * disable.
 */
#include "platform/engine/CameraFollow2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Mathf.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

ComponentList<CameraFollow2D>& LiveCameraFollows() {
    return TickedList<CameraFollow2D>(EnginePass::Camera, PassRank::CameraFollow,
                                      [](CameraFollow2D& f) { f.Step(Time::deltaTime()); });
}

}  // namespace

CameraFollow2D::~CameraFollow2D() {
    LiveCameraFollows().Remove(this);
}

void CameraFollow2D::OnEnable() {
    LiveCameraFollows().Add(this);
}

void CameraFollow2D::OnDisable() {
    LiveCameraFollows().Remove(this);
}

void CameraFollow2D::AddCameraTarget(Transform* target, float influenceH, float influenceV,
                                     float duration, Vector2 offset) {
    if (!target) {
        return;
    }
    CameraTarget t;
    t.target = target;
    t.influenceH = influenceH;
    t.influenceV = influenceV;
    t.offset = offset;
    // A blend-in starts at weight 0 and Step raises it: with a duration of 2 the weight is 0.25
    // after half a second. Without a duration the entry has full weight at once and Step never
    // touches it.
    t.blendFrom = duration > 0 ? 0.0f : 1.0f;
    t.weight = t.blendFrom;
    t.blendTo = 1;
    t.blendTime = duration;
    targets_.push_back(t);
}

void CameraFollow2D::RemoveCameraTarget(Transform* target, float duration) {
    for (auto it = targets_.begin(); it != targets_.end(); ++it) {
        // Entries already fading out are passed over, so a second removal does not restart their
        // fade. A target added twice has two entries, and each call takes the first one still
        // wanted.
        if (it->target.Get() == target && it->blendTo > 0) {
            if (duration <= 0) {
                targets_.erase(it);
            } else {
                // Fading from the current weight avoids a jump when the target was still blending
                // in: one at 0.5 goes from 0.5 to 0, not from 1.
                it->blendFrom = it->weight;
                it->blendTo = 0;
                it->blendTime = duration;
                it->blendElapsed = 0;
            }
            return;
        }
    }
}

void CameraFollow2D::RemoveAllCameraTargets(float duration) {
    if (duration <= 0) {
        targets_.clear();
        return;
    }
    for (auto& t : targets_) {
        // The duration is above 0 here, so the call changes an entry but erases none, and the
        // loop's iterators stay valid.
        RemoveCameraTarget(t.target.Get(), duration);
    }
}

Vector2 CameraFollow2D::TargetsMidPoint() const {
    Vector3 own = GetTransform()->Position();
    float sumH = 0;
    float sumV = 0;
    float h = 0;
    float v = 0;
    for (const auto& t : targets_) {
        const Transform* target = t.target.Get();
        if (!target) {
            continue;
        }
        Vector3 p = target->Position();
        const float wH = t.influenceH * t.weight;
        const float wV = t.influenceV * t.weight;
        h += (p.x + t.offset.x) * wH;
        v += (Vertical(p) + t.offset.y) * wV;
        sumH += wH;
        sumV += wV;
    }
    // Dividing by the summed weights makes a blend count only against other targets. Targets at x
    // 0 with weight 1 and x 8 with weight 0.25 give 2 / 1.25 = 1.6, but the second one alone gives
    // 8 whatever its weight. An axis without any weight falls back to the object's own place.
    return {sumH > 0 ? h / sumH : own.x, sumV > 0 ? v / sumV : Vertical(own)};
}

void CameraFollow2D::Step(float deltaTime) {
    for (auto& t : targets_) {
        if (t.blendTime > 0 && t.blendElapsed < t.blendTime) {
            t.blendElapsed = std::min(t.blendTime, t.blendElapsed + deltaTime);
            t.weight = Mathf::Lerp(t.blendFrom, t.blendTo, t.blendElapsed / t.blendTime);
        }
    }
    // A faded-out entry must also have blendTo at 0, or one just starting its blend-in at weight 0
    // would be dropped too.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const CameraTarget& t) {
                                      return !t.target || (t.blendTo <= 0 && t.weight <= 0);
                                  }),
                   targets_.end());
    Transform* self = GetTransform();
    Vector3 position = self->Position();
    // With the clock stopped the object stays put and velocity_ is kept for the next running step.
    if (targets_.empty() || deltaTime <= 0) {
        moving_ = false;
        return;
    }
    const Vector2 goal = TargetsMidPoint();
    const float inf = std::numeric_limits<float>::infinity();
    // Starting from the current position leaves the axis that is not followed unchanged.
    Vector3 next = position;
    next.x = smoothH_ > 0 ? Mathf::SmoothDamp(position.x, goal.x + offset_.x, velocity_.x, smoothH_,
                                              inf, deltaTime)
                          : goal.x + offset_.x;
    const float vertical = Vertical(position);
    Vertical(next) = smoothV_ > 0 ? Mathf::SmoothDamp(vertical, goal.y + offset_.y, velocity_.y,
                                                      smoothV_, inf, deltaTime)
                                  : goal.y + offset_.y;
    moving_ =
        std::fabs(next.x - position.x) > 1e-4f || std::fabs(Vertical(next) - vertical) > 1e-4f;
    self->SetPosition(next);
}

}  // namespace platform
