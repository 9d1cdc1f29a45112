// Counter passive 10004: no behaviour of its own; the monster passive 2015 strikes no attacker
// that carries it.
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill10004 final : public SkillBasePassive {};

ORVEX_SKILL(10004, Skill10004)

}  // namespace Orvex::Data
