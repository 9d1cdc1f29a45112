// The first fan strike: an animated physical hit on the enemies in the fan in front of the owner;
// the struck take the row's first enemy status [V[0][1], V[0][2]] and are handed to 4102.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactFanStrike.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4100 final : public ArtifactFanStrike {
public:
    std::int32_t AnimationStateName() const override { return 4053; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill4000;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitStrike(owner, std::move(cfgData), std::move(skillData), 4102);
        _reduceRadio = V(0, 1);
        _duration = V(0, 2);
    }
    void Used() override {
        SkillBase::Used();
        ArtifactSkills::PlayAt(*_person, effectPrefab(), 2);
    }
    void EnableDamageS() override {
        const auto struck = Strike(true);
        if (struck.empty())
            return;
        ArtifactSkills::GiveAll(struck, SkillLevel::EnemyStatus(*_cfgData, 0),
                                {std::any(_reduceRadio), std::any(_duration)});
        if (OnTakeDamage)
            OnTakeDamage(struck);
    }

    float _reduceRadio = 0;
    float _duration = 0;
};

ORVEX_SKILL(4100, Skill4100)

}  // namespace Orvex::Data
