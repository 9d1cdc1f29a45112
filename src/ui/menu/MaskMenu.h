// MaskMenu: the full-screen mask that fades in, runs the work done while the screen is covered, fades
// out and closes itself.
#pragma once

#include <functional>

#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

class MaskMenu : public MenuBase {
public:
    MaskMenu() = default;
    MaskMenu(const MaskMenu& other) : MenuBase(other), _mask(other._mask) {}
    PLATFORM_CLONABLE(MaskMenu)

    // Fades in over time / 2, runs onMaskAll, holds 0.5 s, fades out over time / 2, closes (game time).
    void Tween(float time, std::function<void()> onMaskAll);
    void BlightToDarkFinish();
    // From a Tween until its work has run: what the screen shows is still to change under it.
    bool WorkPending() const { return _workPending; }

    platform::WeakRef<platform::GameObject> _mask;

private:
    static platform::Routine Fade(platform::WeakRef<MaskMenu> self, float time);
    std::function<void()> _onMaskAll;
    bool _workPending = false;
};

}  // namespace Orvex::UI
