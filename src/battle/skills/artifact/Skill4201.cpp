// The owner's attack and skill attack grow by V[0][0] for every whole 5 % of HP it has lost; the
// ratio follows every HP change and goes with the skill.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4201 final : public ArtifactPassive {
public:
    static constexpr float PER_COUNT = 0.05f;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_4151"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _addDamageRadio = V(0, 0);
        owner->ReactiveHp.Subscribe([this](float hp) { OnHPChange(hp); }).AddTo(_Subs);
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        Apply(0);
    }

    float CurrentAddRatio() const { return _currentAddRatio; }

private:
    void OnHPChange(float hp) {
        auto* attr = _person->PersonAttr();
        // The actor's skills are made before its HP is first set: an HP of none would raise the
        // attack for the rest of the set-up (and 4203 hands that value on for good).
        if (attr == nullptr || !(attr->MaxHp > 0) || !(hp > 0))
            return;
        const auto steps = static_cast<std::int32_t>((1 - hp / attr->MaxHp) / PER_COUNT);
        Apply(_addDamageRadio * static_cast<float>(steps));
    }
    void Apply(float ratio) {
        auto* attr = _person->PersonAttr();
        if (ratio == _currentAddRatio || attr == nullptr)
            return;
        if (_currentAddRatio > 0) {
            attr->SubRationForAttackPartC(_currentAddRatio);
            attr->SubRationForSkillAttackPartC(_currentAddRatio);
        }
        if (ratio > 0) {
            attr->AddRationForAttackPartC(ratio);
            attr->AddRationForSkillAttackPartC(ratio);
        }
        _currentAddRatio = ratio;
    }

    float _addDamageRadio = 0;
    float _currentAddRatio = 0;
};

ORVEX_SKILL(4201, Skill4201)

}  // namespace Orvex::Data
