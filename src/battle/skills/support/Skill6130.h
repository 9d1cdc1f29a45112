// Area blast: half a second after the cast every enemy in the circle around the target (which
// follows the target) takes one hit, and the persons hit are announced to the owner's passives.
#pragma once

#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill6130 final : public SkillBaseSupportAttack {
public:
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill6130;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void UseSupportSkill(Person* target) override;
    void TakeDamage() override;

private:
    SkillRangeCircle* _range = nullptr;
};

}  // namespace Orvex::Data
