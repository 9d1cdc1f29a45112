// Burst: the enemies in the circle around the supporter take one hit, then each friend in the same
// circle is healed over a second by the skill's heal value rescaled from its ratio to the heal
// ratio. A row with ratio 0 heals nothing (the rescaling has no base).
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6190 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _restoreSr = V(0, 1);
        _range = SkillRangeCircle::FromArea(*_person, *_cfgData);
        _skillRange = _range;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        auto* attack = _person->personAtk();
        if (attack == nullptr)
            return;
        const auto enemies = _range->GetEnemyInRange(attack->GetEnemy());
        if (!enemies.empty())
            SkillDamage::TakeDamageList(_person, _skillAttr, enemies, _cfgData->skillid(), true,
                                        IsPhysicalHurt());
        if (SR == 0)
            return;
        const float heal =
            (IsPhysicalHurt() ? _skillAttr.SkillRestoreHpPhysical : _skillAttr.SkillRestoreHp) /
            SR * _restoreSr;
        for (Person* friendly : _range->GetEnemyInRange(attack->GetFriends()))
            friendly->RestoreHp(heal, 1, _person);
    }

    float _restoreSr = 0;

private:
    SkillRangeCircle* _range = nullptr;
};

ORVEX_SKILL(6190, Skill6190)

}  // namespace Orvex::Data
