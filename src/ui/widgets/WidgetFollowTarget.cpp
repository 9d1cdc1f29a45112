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
    if (t->ChildCount() > 0)
        child = t->GetChild(0)->GetGameObject();
}

void WidgetFollowTarget::LateUpdate() {
    if (!Target || !RayCastObj) {
        onHide();
        return;
    }
    if (!TargetCamera)
        TargetCamera = platform::Camera::main();
    if (!TargetCamera)
        return;
    const platform::Vector3 screen =
        TargetCamera->WorldToScreenPoint(Target->Position() + TargetOffset);
    const bool offScreen = screen.x < 0 || screen.x > static_cast<float>(screenWidth) ||
                           screen.y < 0 || screen.y > static_cast<float>(screenHeight);
    if (offScreen) {
        if (oosLastFrame != true) {
            if (child)
                child->SetActive(false);
            oosLastFrame = true;
            onHide();
        }
    } else if (oosLastFrame != false) {
        if (child && showChild())
            child->SetActive(true);
        oosLastFrame = false;
        onShown();
    }
    platform::ui::UiCamera* ui = platform::ui::UiCamera::Main();
    if (!ui)
        return;
    cachedTransform()->SetPosition(HudPlane::FromScreen(*ui, platform::Vector2{screen.x, screen.y},
                                                        RayCastObj->GetTransform()->Position().z));
}

}  // namespace Orvex::UI
