// Rune 1022 of hero skill 504: its level's first value is the share of the maximum HP a broken
// shield restores; the shield then shows the rune's look, preloaded here.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1022 final : public SkillBaseRune {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1022"; }
};

ORVEX_SKILL(1022, Skill1022)

}  // namespace Orvex::Data
