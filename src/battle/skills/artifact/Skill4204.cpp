// Each stack of the stacking damage status (Status2404) on the target the owner picks raises the
// owner's critical chance (buff 113) by V[0][0] and its attack speed (buff 104) by V[0][1]; the
// stacks are counted only at a target choice, and the raise goes with the skill.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "battle/statuses/Status2404.h"

namespace Orvex::Data {

class Skill4204 final : public ArtifactPassive {
public:
    static constexpr std::uint32_t CRITICAL_BUFF = 113;
    static constexpr std::uint32_t ATTACK_SPEED_BUFF = 104;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_4151"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitWrapped(owner, std::move(cfgData), std::move(skillData));
        _addCritial = V(0, 0);
        _addAttSpeed = V(0, 1);
        const auto attach = [this](PersonAttack& attack) {
            _select.Attach(attack, attack.OnAttackTargetSelected,
                           [this](Person* target) { OnAttackTargetSelect(target); });
        };
        StartCoroutine(ArtifactSkills::WhenAttackDriver(owner, attach));
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _select.Detach();
        RemoveBuff();
    }

private:
    void OnAttackTargetSelect(Person* target) {
        if (auto* status = target != nullptr ? target->GetStatus<Status2404>() : nullptr)
            AddBuff(status->count->Value());
        else
            RemoveBuff();
    }
    void Raise(std::int32_t stacks) {
        if (auto* attr = _person->PersonAttr()) {
            attr->AddBuffValue(CRITICAL_BUFF, _addCritial * static_cast<float>(stacks));
            attr->AddBuffValue(ATTACK_SPEED_BUFF, _addAttSpeed * static_cast<float>(stacks));
        }
    }
    void AddBuff(std::int32_t count) {
        if (count == _addedCount)
            return;
        Raise(count - _addedCount);
        _addedCount = count;
    }
    void RemoveBuff() {
        if (_addedCount == 0)
            return;
        Raise(-_addedCount);
        _addedCount = 0;
    }

    float _addCritial = 0;
    float _addAttSpeed = 0;
    std::int32_t _addedCount = 0;
    HeldHandler<PersonAttack, void(Person*)> _select;
};

ORVEX_SKILL(4204, Skill4204)

}  // namespace Orvex::Data
