// Rune 1010 of hero skill 502: its level's first value is the blast's ratio at the hero, falling
// off to 502's own at the rim; the blast shows the rune's look.
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill1010 final : public SkillBaseRune {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1010"; }
    void ParentCallBack(const std::any&) override {
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 3,
                                           platform::Vector3::Zero(), _person->ViewScale());
    }
};

ORVEX_SKILL(1010, Skill1010)

}  // namespace Orvex::Data
