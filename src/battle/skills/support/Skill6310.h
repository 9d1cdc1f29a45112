// Team passive of the ghost hero 6140: while the supporter's ghosts live the hero takes `_percent`
// less damage. The ghost skill reports the number living after each change.
#pragma once

#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill6310 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;

    float _percent = 0;
    std::int32_t _ghostCount = 0;

private:
    void OnParentUseSkill(const std::any& param);
    float OnPersonHurt(float damage) const;

    HeldHook _heroHurt;
};

}  // namespace Orvex::Data
