// GraySprites: greys the sprites at or below its object while enabled, by giving their vertices the
// flag colour the grey shader reads.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class UiWidget;
struct UiGeometry;
}  // namespace platform::ui

namespace Orvex::UI {

class GraySprites : public platform::Behaviour {
public:
    GraySprites() = default;
    GraySprites(const GraySprites& other) : platform::Behaviour(other), grayFlag(other.grayFlag) {}
    PLATFORM_CLONABLE(GraySprites)

    void setGray(platform::ui::UiWidget& widget, int bufferOffset,
                 platform::ui::UiGeometry& geometry) const;
    void OnEnable() override;
    void OnDisable() override;

    platform::ui::Color grayFlag{0, 0, 0, 1};
};

}  // namespace Orvex::UI
