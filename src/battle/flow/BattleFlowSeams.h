// What the battle manager asks of the camera, effects and HUD areas that are built beside it: the
// battle camera's critical shake and world camera, an actor's outline, the bless box's fall and the
// fly effect's flight, the top bar's fly panel and the UI camera. Each member may be empty: the
// step that needs it is skipped (a box without its fall counts as landed, a flight without its
// mover as arrived).
#pragma once

#include <functional>

#include "platform/base/Vector3.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
}  // namespace platform

namespace Orvex::Data {

// The battle camera (PlayerCamera) as the manager uses it.
class IPlayerCamera {
public:
    virtual ~IPlayerCamera() = default;
    // Shakes for a critical hit (the camera ignores shakes too close together).
    virtual void ShakeCritial() = 0;
    // The camera that renders the battle world; null when it has none.
    virtual platform::Camera* WorldCamera() const = 0;
};

struct BattleFlowSeams {
    // OutlinePerson.OutLine on the actor's object; false when the object has no outline.
    std::function<bool(platform::GameObject& actor)> OutLine;
    // FlyBlessBox on the box: falls from `start` to `groundHeight`, opens, then calls `landed`;
    // false when the box carries no such component.
    std::function<bool(platform::GameObject& box, const platform::Vector3& start,
                       float groundHeight, std::function<void()> landed)>
        FlyBlessBox;
    // MoveFromWorldToUI.FlyBezier on the effect over `seconds`; false when it cannot fly.
    std::function<bool(platform::GameObject& effect, const platform::Vector3& from,
                       const platform::Vector3& to, float seconds, std::function<void()> arrived)>
        FlyBezier;
    // UpperBarLogic.FlyPanle; null without the top bar.
    std::function<platform::Transform*()> FlyPanel;
    // The camera of the menus; null without one.
    std::function<platform::Camera*()> UICamera;

    static BattleFlowSeams& Current();
    static void Reset();
};

}  // namespace Orvex::Data
