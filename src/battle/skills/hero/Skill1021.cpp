// Variant 1021 of the shield skill 504: variant 1020 under its own id.
#include "battle/skills/hero/Skill1020.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1021 final : public Skill1020 {};

ORVEX_SKILL(1021, Skill1021)

}  // namespace Orvex::Data
