// Rune 1040 of hero skill 508: announces only its id, which makes the strike critical from the first
// interrupted target on.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill1040 final : public SkillBasePassive {
public:
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {}, {});
    }
};

ORVEX_SKILL(1040, Skill1040)

}  // namespace Orvex::Data
