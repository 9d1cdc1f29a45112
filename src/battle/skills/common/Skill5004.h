// Skill 5004 (and the rows 5005, 5006): once per clearing of the monsters, a blow that would kill
// the owner leaves it at 1 HP and raises a shield of `ration` × its maximum HP for 15 s. The save
// comes back when the last monster of the list dies, or after a lethal blow while it is spent.
//
// The shield's end is a delayed call: a reset takes away only its look, and a second save within
// 15 s does not move the first save's end, which clears the new shield at its own time.
#pragma once

#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillBasePassive.h"

namespace Orvex::Data {

class Person;

class Skill5004 final : public SkillBasePassive {
public:
    static constexpr float DURATION = 15;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_5004"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    const platform::OperationTable* Operations() const override;

    float ration = 0.1f;
    float DefendHp() const { return _defendHp; }
    bool IsUsed() const { return isUsed; }

private:
    float OnDying(float damage, Person* attacker);
    float OnPersonHurt(float damage, Person* attacker);
    void PlayerEffect();
    void ShieldFinish();

    bool isUsed = false;
    float _defendHp = 0;
    HeldHandler<Person, float(float, Person*)> _dyingHook;
    HeldHandler<Person, float(float, Person*)> _hurtHook;
};

}  // namespace Orvex::Data
