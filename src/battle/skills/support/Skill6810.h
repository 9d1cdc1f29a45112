// Heal over time of a supporter: a start look over the supporter, then the heal on its target.
// Once the passive 6820 has linked, the healed actor also gains attack (buff 150) of the passive's
// share of the supporter's attack at the link, from the first heal to the heal's end; an actor
// carries at most one gain of this skill at a time. The skill's end or reset takes back every gain
// still added; an actor gone mid-heal leaves no record.
#pragma once

#include <utility>
#include <vector>

#include "battle/skills/support/HealOverTime.h"

namespace Orvex::Data {

class Skill6810 final : public HealOverTime<SkillBaseSupport> {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6820;
    static constexpr std::uint32_t ATTACK_BUFF = 150;
    static constexpr const char* Start_Effect = "Client/Characters/skilleffect_6810_1";
    static constexpr const char* GAIN_EFFECT = "Client/Characters/skilleffect_6820";

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void Reset() override;
    void UseSupportSkill(Person* target) override;

    float AddAttack() const { return _addAttack; }
    // The actors that carry a gain now.
    std::size_t GainCount() const { return _personAddAttack.size(); }

protected:
    std::string HealEffect() const override;
    void OnHealStart(Person& target) override;
    void OnHealEnd(Person* target) override;

private:
    void AddPersonAttackBuff(Person& target, float value);
    void RemovePersonAttackBuff(Person& target);
    void TakeBackAll();

    float _addAttack = 0;
    std::vector<std::pair<platform::WeakRef<Person>, float>> _personAddAttack;
};

}  // namespace Orvex::Data
