// The combo's second strike: a hit gives the owner the row's first self status [V[0][2], V[0][1]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactFollowUp.h"

namespace Orvex::Data {

// Supplies what this stage adds to the strike run by ArtifactFollowUp: animation, sound, duration
// and the reward. Init reads the row once after InitStage, and OnStruck later spends the two
// stored values on the owner.
class Skill4051 final : public ArtifactFollowUp {
public:
    std::int32_t AnimationStateName() const override { return 4051; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill4051;
    }
    float SkillDuration() const override { return 3; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitStage(owner, std::move(cfgData), std::move(skillData));
        addAttackDuration = V(0, 1);
        addAttackRation = V(0, 2);
    }

private:
    void OnStruck() override {
        // The status reads its values by position, and the order differs from the row: V[0][2]
        // goes first, V[0][1] second. The result is ignored, so a refused status changes nothing
        // else here.
        _person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                              {std::any(addAttackRation), std::any(addAttackDuration)});
    }

    float addAttackRation = 0;
    float addAttackDuration = 0;
};

ORVEX_SKILL(4051, Skill4051)

}  // namespace Orvex::Data
