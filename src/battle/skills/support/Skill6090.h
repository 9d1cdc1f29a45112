// Heal of a wounded ally (below 90 % of its HP), spread over a second, with the heal effect; a use
// on an ally below half its HP refunds a share of the full cool-down, the share handed over by the
// actor's passive 6400 (none without it). Skill6091 is the assist slot's twin: it waits for the
// hero of an assisted supporter to be wounded.
#pragma once

#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

struct MessageParamSkillInterface;

template <class Base>
class WoundHealSkill : public Base {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr std::uint32_t RUNE_ID = 6400;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    bool CanUse(Person* target) override;
    void UseSupportSkill(Person* target) override;

    float ADD_HP_CONDITION = 0.9f;
    float _cdReduceRatio = 0;

protected:
    bool Wounded(const Person& person) const;

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
};

class Skill6090 final : public WoundHealSkill<SkillBaseSupport> {};

class Skill6091 final : public WoundHealSkill<SkillBaseAssister> {
public:
    bool CanUse(Person* target) override;
};

extern template class WoundHealSkill<SkillBaseSupport>;
extern template class WoundHealSkill<SkillBaseAssister>;

}  // namespace Orvex::Data
