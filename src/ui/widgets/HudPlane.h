// HudPlane: where a point of the battle world sits on the HUD. The world camera gives its screen
// point, the UI camera turns that back into a UI-world point, and the widget goes where the line from
// the UI camera through that point meets a plane of fixed depth. Every follow widget, popup and
// flight places itself through here so they agree to the pixel.
#pragma once

#include <optional>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace platform {
class Camera;
}
namespace platform::ui {
class UiCamera;
}

namespace Orvex::UI::HudPlane {

// The UI-world point of `screen` moved along the line towards the UI camera to z = planeZ (kept as
// it is when that line runs along the plane).
platform::Vector3 FromScreen(const platform::ui::UiCamera& ui, platform::Vector2 screen,
                             float planeZ);
// `world` point seen by `camera`, laid on z = planeZ through the main UI camera; none without one.
std::optional<platform::Vector3> FromWorld(const platform::Camera& camera,
                                           const platform::Vector3& world, float planeZ);

}  // namespace Orvex::UI::HudPlane
