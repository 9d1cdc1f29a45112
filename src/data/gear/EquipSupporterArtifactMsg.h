// The broker message that a supporter's artifact slot changed: the piece now in it (0 = emptied).
#pragma once

#include <cstdint>

namespace Orvex::Data {

struct EquipSupporterArtifactMsg {
    std::uint32_t supporterId = 0;
    std::uint32_t artifactId = 0;
    std::uint32_t slot = 0;
};

}  // namespace Orvex::Data
