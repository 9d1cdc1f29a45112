// MenuLight: the light of the 3D previews in menus as state (kind, lit layers, shadows) until the
// engine's lights exist.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace Orvex::UI {

class MenuLight : public platform::Behaviour {
public:
    enum class Kind { Directional, Point, Spot };

    MenuLight() = default;
    MenuLight(const MenuLight& other) = default;
    PLATFORM_CLONABLE(MenuLight)

    Kind LightKind = Kind::Directional;
    std::uint32_t CullingMask = ~0u;  // layer bits it lights
    bool CastsShadows = true;
};

}  // namespace Orvex::UI
