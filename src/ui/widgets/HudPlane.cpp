/*
 * Projects screen or battle-world points onto a plane of fixed z; FromWorld adds the camera steps
 * and leaves the line maths to FromScreen.
 */
#include "ui/widgets/HudPlane.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"

namespace Orvex::UI::HudPlane {

platform::Vector3 FromScreen(const platform::ui::UiCamera& ui, platform::Vector2 screen,
                             float planeZ) {
    const platform::Vector3 p = ui.ScreenToWorldPoint(screen);
    const platform::Vector3 towards = ui.GetTransform()->Position() - p;
    if (towards.z == 0.0f)
        return p;
    // With p.z = 0, the camera at z = -10 and planeZ = -5, the factor is -5 / -10 = 0.5: halfway
    // to the camera.
    return p + towards * ((planeZ - p.z) / towards.z);
}

std::optional<platform::Vector3> FromWorld(const platform::Camera& camera,
                                           const platform::Vector3& world, float planeZ) {
    const platform::ui::UiCamera* ui = platform::ui::UiCamera::Main();
    if (ui == nullptr)
        return std::nullopt;
    const platform::Vector3 screen = camera.WorldToScreenPoint(world);
    return FromScreen(*ui, platform::Vector2{screen.x, screen.y}, planeZ);
}

}  // namespace Orvex::UI::HudPlane
