// Variant 1020 of the shield skill 504: the same shield on its own row, deaf to runes.
#pragma once

#include "battle/skills/hero/Skill504.h"

namespace Orvex::Data {

class Skill1020 : public Skill504 {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
};

}  // namespace Orvex::Data
