/*
 * Flies a widget in a straight line from its starting place to the spot where a world object shows
 * on screen. StartMove sets speed, target and start point; LateUpdate then advances the progress
 * and, on arrival, reports it through the callback. The end point is projected anew at each step,
 * so a moving target is still met.
 */
#include "ui/widgets/WidgetFollowTargetInTime.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"

namespace Orvex::UI {

void WidgetFollowTargetInTime::StartMove(float time, platform::Transform* target,
                                         std::function<void(platform::Transform*)> callback) {
    // A flight of no time arrives at the first step.
    MoveSpeed = time > 0.0f ? 1.0f / time : std::numeric_limits<float>::infinity();
    Target = target;
    OnMoveFinish = std::move(callback);
    if (UIWidgetGO)
        startPos = UIWidgetGO->Position();
}

void WidgetFollowTargetInTime::LateUpdate() {
    if (finished || !Target || !UIWidgetGO)
        return;
    platform::Camera* world = platform::Camera::main();
    platform::ui::UiCamera* ui = platform::ui::UiCamera::Main();
    if (!world || !ui)
        return;
    const platform::Vector3 screen = world->WorldToScreenPoint(Target->Position());
    const platform::Vector3 end = ui->ScreenToWorldPoint(platform::Vector2{screen.x, screen.y});
    // Progress runs from 0 to 1: a 2 s flight has speed 0.5, so a 0.1 s frame adds 0.05.
    t += platform::Time::deltaTime() * MoveSpeed;
    const float k = std::min(t, 1.0f);
    UIWidgetGO->SetPosition(startPos + (end - startPos) * k);
    if (t >= 1.0f) {
        // Set before the callback, so Finished() already answers true inside it.
        finished = true;
        if (OnMoveFinish)
            OnMoveFinish(UIWidgetGO.Get());
    }
}

}  // namespace Orvex::UI
