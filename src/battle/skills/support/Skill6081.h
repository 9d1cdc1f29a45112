// Passive of chain lightning: each later jump of its actor's chain hits harder, by its share of
// the damage per jump already made; the first hit is never changed. No table entry creates it.
#pragma once

#include "battle/skills/SkillBasePassive.h"

namespace Orvex::Data {

struct MessageParamHitBySkill6050;

class Skill6081 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    float ChangeJumpDamage(float damage, int jumpCount) const;

    float _addPercent = 0;

private:
    void OnSkill6050Use(const MessageParamHitBySkill6050& message);
};

}  // namespace Orvex::Data
