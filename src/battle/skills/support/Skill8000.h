// Assisting heroes' skills 8000 to 8005: a timed ratio status, [ratio, duration], on the actor the
// assister is attached to; 8001 to 8005 differ only by their rows.
#pragma once

#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill8000 : public AllyStatusSkill<SkillBaseAssister> {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        AllyStatusSkill<SkillBaseAssister>::Init(owner, std::move(cfgData), std::move(skillData));
        _ration = V(0, 0);
        _duraion = V(0, 1);
    }

    float _ration = 0;
    float _duraion = 0;

protected:
    std::vector<std::any> Param() override { return {_ration, _duraion}; }
};

}  // namespace Orvex::Data
