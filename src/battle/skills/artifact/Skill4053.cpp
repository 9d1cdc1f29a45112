// The combo's last strike: a hit gives the owner the row's first self status [critical chance
// V[0][2], critical damage V[0][3], V[0][1] s, 1].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactFollowUp.h"

namespace Orvex::Data {

// Supplies the animation, sound, duration and reward of a strike that ArtifactFollowUp runs. Init
// caches three row values after InitStage, and OnStruck passes them to the owner's status with a
// fixed fourth value.
class Skill4053 final : public ArtifactFollowUp {
public:
    std::int32_t AnimationStateName() const override { return 4053; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill4053;
    }
    float SkillDuration() const override { return 3; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitStage(owner, std::move(cfgData), std::move(skillData));
        effectDuration = V(0, 1);
        critAddRation = V(0, 2);
        critDamageAddRation = V(0, 3);
    }

private:
    void OnStruck() override {
        // The row holds the duration first, at V[0][1], but the status takes it third, after both
        // critical values. The last value is spelled as std::int32_t because std::any keeps the
        // exact type: a cast to another type, even another number, would fail.
        _person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                              {std::any(critAddRation), std::any(critDamageAddRation),
                               std::any(effectDuration), std::any(std::int32_t{1})});
    }

    float effectDuration = 0;
    float critAddRation = 0;
    float critDamageAddRation = 0;
};

ORVEX_SKILL(4053, Skill4053)

}  // namespace Orvex::Data
