// Monster skill 3060: the monster puts its row's self status on with [V[0][0], V[0][1]] and is
// free again a frame later; the floating name shows only when the status was taken.
#pragma once

#include "battle/skills/SkillBase.h"

namespace Orvex::Data {

class Skill3060 : public SkillBase {
public:
    std::string effectPrefab() const override { return {}; }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillBegineS() override {}
    void EnableDamageS() override {}

private:
    float addRation = 0;
    float duration = 0;
};

}  // namespace Orvex::Data
