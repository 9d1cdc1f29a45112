// What a draw reward is: the kinds of goods the draw pools give. The supporter kinds are
// LegendarySupporter, EpicSupporter and RareSupporter.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class DrawType : std::int32_t {
    LegendarySupporter = 1,
    MeltPoint = 2,
    EpicSupporter = 3,
    BuildMaterial = 4,
    RareSupporter = 5,
    SmallExpPotion = 6,
    ArtifactMaterial = 7,
    ElementEssense = 8,
    Page = 9,
    MiddleExpPotion = 10,
    BigExpPotion = 11,
    SpecialSupporter = 999,
};

}  // namespace Orvex::Config
