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

    platform::WeakRef<platform::GameObject> _mask;

private:
    static platform::Routine Fade(platform::WeakRef<MaskMenu> self, float time);
    std::function<void()> _onMaskAll;
};

}  // namespace Orvex::UI
