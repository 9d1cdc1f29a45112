/*
 * Places a HUD widget over a world target each frame. LateUpdate projects the target's position
 * through a camera, switches the child and calls onHide or onShown when the target crosses the
 * screen edge, then moves the widget onto the HUD plane.
 */
#include "ui/widgets/WidgetFollowTarget.h"

#include "ui/widgets/HudPlane.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"

namespace Orvex::UI {

void WidgetFollowTarget::Start() {
    screenWidth = platform::Screen::Width();
    screenHeight = platform::Screen::Height();
    platform::Transform* t = cachedTransform();
    // The child is what gets hidden, not this object, which must stay active to keep receiving
    // LateUpdate.
    if (t->ChildCount() > 0)
        child = t->GetChild(0)->GetGameObject();
}

void WidgetFollowTarget::LateUpdate() {
    // Each reference looked up once a frame: every head bar and number runs this.
    platform::Transform* target = Target.Get();
    platform::GameObject* plane = RayCastObj.Get();
    if (target == nullptr || plane == nullptr) {
        // Repeated every frame while the target or plane is missing, so onHide must bear repeated
        // calls.
        onHide();
        return;
    }
    platform::Camera* camera = TargetCamera.Get();
    // A camera switched off since (the depth writer's, a closed scene's) no longer shows the
    // target: the bar follows the one that does.
    if (camera == nullptr || !camera->IsActiveAndEnabled()) {
        camera = platform::Camera::main();
        // Stored, so the main camera is not looked up again while this one stays enabled.
        TargetCamera = camera;
    }
    if (camera == nullptr)
        return;
    const platform::Vector3 screen = camera->WorldToScreenPoint(target->Position() + TargetOffset);
    const bool offScreen = screen.x < 0 || screen.x > static_cast<float>(screenWidth) ||
                           screen.y < 0 || screen.y > static_cast<float>(screenHeight);
    if (offScreen) {
        if (oosLastFrame != true) {
            if (platform::GameObject* shown = child.Get())
                shown->SetActive(false);
            oosLastFrame = true;
            onHide();
        }
    } else if (oosLastFrame != false) {
        // showChild can keep the child hidden, yet onShown still runs.
        if (platform::GameObject* shown = child.Get(); shown != nullptr && showChild())
            shown->SetActive(true);
        oosLastFrame = false;
        onShown();
    }
    platform::ui::UiCamera* ui = platform::ui::UiCamera::Main();
    if (!ui)
        return;
    cachedTransform()->SetPosition(HudPlane::FromScreen(*ui, platform::Vector2{screen.x, screen.y},
                                                        plane->GetTransform()->Position().z));
}

}  // namespace Orvex::UI
