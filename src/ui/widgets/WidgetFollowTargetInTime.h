// WidgetFollowTargetInTime: flies a widget once, over a given time, to where a 3D world object shows on
// screen, then reports the arrival.
#pragma once

#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

class WidgetFollowTargetInTime : public Flint::FlintBehaviour {
public:
    WidgetFollowTargetInTime() = default;
    WidgetFollowTargetInTime(const WidgetFollowTargetInTime& other)
        : Flint::FlintBehaviour(other), UIWidgetGO(other.UIWidgetGO) {}
    PLATFORM_CLONABLE(WidgetFollowTargetInTime)

    // Neither the progress nor the finished flag start over: each component flies once.
    void StartMove(float time, platform::Transform* target,
                   std::function<void(platform::Transform*)> callback);
    void LateUpdate() override;
    bool Finished() const { return finished; }

    platform::WeakRef<platform::Transform> UIWidgetGO;

private:
    platform::WeakRef<platform::Transform> Target;
    float MoveSpeed = 0.0f;
    std::function<void(platform::Transform*)> OnMoveFinish;
    bool finished = false;
    platform::Vector3 startPos;
    float t = 0.0f;
};

}  // namespace Orvex::UI
