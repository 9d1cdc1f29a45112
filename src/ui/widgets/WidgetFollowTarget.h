// WidgetFollowTarget: keeps a widget over a point of the 3D world, in the plane of a marker object,
// hiding its child while the point is off screen. Features derive their follow widgets from it.
#pragma once

#include <optional>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Camera;
}

namespace Orvex::UI {

class WidgetFollowTarget : public Flint::FlintBehaviour {
public:
    WidgetFollowTarget() = default;
    WidgetFollowTarget(const WidgetFollowTarget& other)
        : Flint::FlintBehaviour(other),
          Target(other.Target),
          TargetOffset(other.TargetOffset),
          RayCastObj(other.RayCastObj),
          TargetCamera(other.TargetCamera) {}
    PLATFORM_CLONABLE(WidgetFollowTarget)

    void Start() override;
    void LateUpdate() override;
    virtual void onShown() {}
    virtual void onHide() {}
    // Whether the child shows when the target comes on screen.
    virtual bool showChild() { return true; }

    platform::WeakRef<platform::Transform> Target;
    platform::Vector3 TargetOffset;
    platform::WeakRef<platform::GameObject> RayCastObj;
    platform::WeakRef<platform::Camera> TargetCamera;
    std::optional<bool> oosLastFrame;

protected:
    int screenWidth = 0;
    int screenHeight = 0;
    platform::WeakRef<platform::GameObject> child;
};

}  // namespace Orvex::UI
