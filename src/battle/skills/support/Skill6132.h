// Passives of the area blast 6130: each acts on the blasts of its own owner, drawing a critical
// hit per person hit with its own skill id and putting statuses built from the physical values of
// its own attribute. 6132: a damage status [value, owner]; 6133 adds a reduction status [-V[0][1]].
// 6131 (its own file) puts a timed damage status.
#pragma once

#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"

namespace Orvex::Data {

struct MessageParamHitBySkill6030;

// What the blast's passives share: the hit values from ratio V[0][0] and the announcement.
class Skill6130Passive : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;

protected:
    virtual void OnHitBySkill6030(const MessageParamHitBySkill6030& message) = 0;
    // The physical hit value on `person`, critical by one draw of this passive's id.
    float HitValue(Person* person);
    bool Mine(const MessageParamHitBySkill6030& message) const;

    SkillAttribute _skillAttr;
};

class Skill6132 : public Skill6130Passive {
protected:
    void OnHitBySkill6030(const MessageParamHitBySkill6030& message) override;
};

class Skill6133 final : public Skill6132 {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;

    float reduceDamage = 0;

protected:
    void OnHitBySkill6030(const MessageParamHitBySkill6030& message) override;
};

}  // namespace Orvex::Data
