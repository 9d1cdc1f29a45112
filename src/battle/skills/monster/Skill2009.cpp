// Monster passive 2009: at or below 30 % of its maximum HP the owner is furious: an effect and
// V[0][0] on its attack and skill-attack ratios, taken back once the HP rises above the line. Only
// HP changes after set-up count.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

class Skill2009 final : public SkillBasePassive {
public:
    static constexpr float FURY_LINE = 0.3f;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_505"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        owner->ReactiveHp.Skip(1).Subscribe([this](float hp) { OnHpChange(hp); }).AddTo(_Subs);
    }
    void SkillDestroy() override {
        RemoveEffect();
        SkillBasePassive::SkillDestroy();
    }

private:
    void OnHpChange(float hp) {
        auto* attr = _person->PersonAttr();
        if (attr != nullptr && hp <= FURY_LINE * attr->MaxHp)
            AddEffect();
        else
            RemoveEffect();
    }
    void AddEffect() {
        if (added)
            return;
        added = true;
        effect = PlayAttached(effectPrefab(), _person->cachedTransform(), 1);
        Bonus(ration);
        ShowFloatingInfo();
    }
    void RemoveEffect() {
        if (!added)
            return;
        added = false;
        // Destroyed outright: the fury look does not go back to the pool.
        if (auto* shown = effect.Get())
            platform::GameObject::Destroy(shown);
        effect.Reset();
        Bonus(-ration);
    }
    void Bonus(float amount) {
        if (auto* attr = _person->PersonAttr()) {
            attr->AddBuffValue(101, amount);
            attr->AddBuffValue(112, amount);
        }
    }

    float ration = 0;
    bool added = false;
};

ORVEX_SKILL(2009, Skill2009)

}  // namespace Orvex::Data
