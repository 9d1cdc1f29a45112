// Race passives 10050 to 10055: the damage the owner deals to monsters of one race rises by a
// share, and the owner's AttackRacial names that race. An actor holds one AttackRacial: the
// passive set up last decides it and any race passive going resets it to None.
#pragma once

#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/support/TeamPassives.h"
#include "data/idle/MonsterRacial.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Skill10050 : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    virtual MonsterRacial AttackRacial() const { return MonsterRacial::Dragon; }

    float OnChangeDamage(float damage, Person* target) const;

    float _addRation = 0;

private:
    platform::WeakRef<Person> _owner;
    OutgoingDamageHook _hook;
};

}  // namespace Orvex::Data
