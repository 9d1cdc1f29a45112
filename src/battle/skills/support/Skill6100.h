// Team haste: an attack-speed and attack status on every person of the owner's friend list,
// telling each whether it fights with an assist slot behind it.
#pragma once

#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class Skill6100 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void UseSupportSkill(Person* target) override;
    // Whether `person`, the hero of `attachPlayer` or one of its supporters, has an assist slot;
    // false for anyone else.
    static bool HasAssiter(const Player& attachPlayer, const Person* person);

    float _addAttackSpeed = 0;
    float _addAttack = 0;
    float _duration = 0;
};

}  // namespace Orvex::Data
