// Team passive 9120: learned and shown, with no behaviour of its own.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill9120 final : public SkillBasePassiveSupport {};

ORVEX_SKILL(9120, Skill9120)

}  // namespace Orvex::Data
