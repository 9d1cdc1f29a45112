/*
 * Divides the font size by the pixel density, taking a density of zero or less as 1.
 */
#include "platform/ui/TextSettings.h"

#include "platform/base/Mathf.h"

namespace platform::ui {

int TextSettings::FinalSize() const {
    const float density = PixelDensity > 0.0f ? PixelDensity : 1.0f;
    return Mathf::RoundToInt(static_cast<float>(FontSize) / density);
}

}  // namespace platform::ui
