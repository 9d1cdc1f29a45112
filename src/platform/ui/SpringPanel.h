// Eases a panel's position towards a target (exponentially, `Strength` per second) while moving its clip
// region the other way, so the content slides under a fixed window; disables itself on arrival and
// calls OnFinished. Runs on the real clock, so it moves while the game is paused.
#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/UiCallback.h"

namespace platform::ui {

class SpringPanel : public Behaviour {
public:
    SpringPanel() = default;
    SpringPanel(const SpringPanel& other)
        : Behaviour(other), Target(other.Target), Strength(other.Strength) {}
    PLATFORM_CLONABLE(SpringPanel)

    // Springs the panel on `object` (adding the component when missing) towards `position` (local).
    static SpringPanel* Begin(GameObject* object, const Vector3& position, float strength);

    Vector3 Target;
    float Strength = 10.0f;
    UiCallback<> OnFinished;

    void Update() override;
};

}  // namespace platform::ui
