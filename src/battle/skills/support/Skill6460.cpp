// Passive of the rectangle strike 6450: after each use the enemies around the supporter lose a share
// of their current HP as a magic skill hit (cut to whole HP); a boss takes a magic skill hit of the
// passive's own values instead.
#include <any>
#include <cmath>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

// Runs only when the strike calls OnParentSkillUse, which ignores its argument and searches this
// passive's own circle, so it can reach enemies the rectangle missed. Each enemy then takes one of
// two paths: a boss is hit through _skillAttr, set up once in Init, and the others lose HP
// computed from what they have at that moment.
class Skill6460 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6460"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _adtionRadio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        _bossRatio = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
        // Without a usable area the reference stays unset, and OnParentSkillUse then hands
        // EnemiesIn a null range.
        if (SupportSkills::AreaSized(*_cfgData, 1))
            _skillRange = SkillRangeCircle::FromArea(*_person, *_cfgData);
        // Only the boss path uses these values; the HP share never passes through _skillAttr.
        _skillAttr.Init(1, _bossRatio, _person->PersonAttr(),
                        SkillLevel::S(*_cfgData, _levelIndex, 0, 0));
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6460::OnParentSkillUse));
    }
    void SkillDestroy() override {
        // The reference is weak, so the circle may already be gone; if it is still there, this
        // passive disposes of it.
        if (auto* range = _skillRange.Get())
            range->Dispose();
        SkillBasePassive::SkillDestroy();
    }

    float _adtionRadio = 0;
    float _bossRatio = 0;

private:
    void OnParentSkillUse(const std::any&) {
        BattleServices::PlayEffectAtPos(effectPrefab(), _person->GetTransform(), 3, 1, true);
        const auto enemies = SupportSkills::EnemiesIn(*_person, _skillRange.Get());
        for (Person* enemy : enemies) {
            bool isDie = false;
            if (IsBoss(*enemy)) {
                SkillDamage::TakeDamageOne(_person, _skillAttr, enemy, isDie, _cfgData->skillid(),
                                           false, true, false);
                continue;
            }
            // The fraction is dropped, not rounded: 1234 HP at a share of 0.05 gives 61.7, so 61.
            // At the same share an enemy with 19 HP gives 0.95, so the call below passes 0.
            const float damage = std::trunc(enemy->HP() * _adtionRadio);
            enemy->TakeSkillDamage(damage, _person, isDie, false, true, false);
        }
    }
    // An actor without a Monster component is no boss and takes the HP share, as does a monster of
    // another type.
    static bool IsBoss(const Person& person) {
        const auto* monster = person.GetComponent<Monster>();
        return monster != nullptr && monster->type == Monster::MonsterType::boss;
    }

    platform::WeakRef<SkillRangeCircle> _skillRange;
    SkillAttribute _skillAttr;
};

ORVEX_SKILL(6460, Skill6460)

}  // namespace Orvex::Data
