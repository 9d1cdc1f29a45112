// Rune 1027 of hero skill 505: its level's first value is the share of each damage taken during
// the guard that is dealt back; the rune's look shows from each guard's start to its end.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill1027 final : public SkillBaseRune {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1027"; }
    void ParentCallBack(const std::any& argument) override {
        bool start = false;
        if (!HeroRuneLink::BoolArgument(argument, _cfg->skillid(), start))
            return;
        if (!start) {
            DestroyEffect();
            return;
        }
        platform::Transform* root =
            _person->ViewRootBone != nullptr ? _person->ViewRootBone : _person->cachedTransform();
        effect = BattleServices::PlayEffectAtParent(
            effectPrefab(), root, 0, platform::Vector3::Zero(), _person->ViewScale());
    }
};

ORVEX_SKILL(1027, Skill1027)

}  // namespace Orvex::Data
