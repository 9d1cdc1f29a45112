// Team passive 9220: learned and shown, with no behaviour of its own.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill9220 final : public SkillBasePassiveSupport {};

ORVEX_SKILL(9220, Skill9220)

}  // namespace Orvex::Data
