// A progress bar the player sets by pressing or dragging on its track (its own collider, the background,
// the foreground or the thumb): the value follows the pointer along the fill direction.
#pragma once

#include "platform/base/Vector2.h"
#include "platform/ui/UiEventHandler.h"
#include "platform/ui/UiProgressBar.h"

namespace platform::ui {

class UiSlider : public UiProgressBar, public UiEventHandler {
public:
    UiSlider() = default;
    UiSlider(const UiSlider& other) : UiProgressBar(other) {}
    PLATFORM_CLONABLE(UiSlider)

    // The value under a screen point.
    float ScreenToValue(Vector2 screen) const;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

    void Start() override;

private:
    void Follow();
    void Listen(GameObject* object);
};

}  // namespace platform::ui
