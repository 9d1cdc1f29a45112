// The frame-time read-out: the smoothed frame time and rate in one white label across the top of the
// screen, "12.3 ms (81 fps)", updated each frame. Placed in test scenes by developers.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Debug {

class ShowFPS final : public platform::Behaviour {
public:
    float deltaTime = 0;  // the smoothed frame time in seconds

    // The label's text for a smoothed frame time.
    static std::string Text(float deltaTime);
    const platform::ui::UiLabel* Label() const { return _label.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::WeakRef<platform::ui::UiLabel> _label;
};

}  // namespace Orvex::Debug
