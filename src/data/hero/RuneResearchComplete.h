// The broker message that a rune research has finished: the rune and the skill it belongs to.
#pragma once

#include <cstdint>

namespace Orvex::Data {

struct RuneResearchComplete {
    std::uint32_t RuneId = 0;
    std::uint32_t RelatedSkillId = 0;
};

}  // namespace Orvex::Data
