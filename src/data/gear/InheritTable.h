// The inheritance probabilities by case, and the level a passive skill id carries in its last digit.
#pragma once

#include <cstdint>

#include "Configs/Inherit.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class InheritTable final : public ConfigSingleton<InheritTable, Inherit> {
public:
    ORVEX_CONFIG_TABLE(InheritTable)

    // The probability of case id; 0 for a case the table lacks.
    float GetProb(std::int32_t id) const {
        const auto* e = Contents().Find(id);
        return e == nullptr ? 0.0f : e->value();
    }
    // A passive skill id's level: its last decimal digit plus 1 (the rest names the family).
    static std::uint32_t GetSkillLevel(std::uint32_t skillId) { return skillId % 10u + 1u; }
};

}  // namespace Orvex::Config
