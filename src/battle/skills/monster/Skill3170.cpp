// Monster skill 3170: a "SpecialAttack" strike on the attack target within the row's Range (magic)
// with the row status that raises the damage it takes, [V[0][1], V[0][2]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

// The body effect belongs to the use and plays even if the later strike finds no target.
class Skill3170 final : public SkillBase {
public:
    std::string effectPrefab() const override {
        return "Client/Monsters/Effect/Monster11SpecialAttack_Body";
    }
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Used() override {
        SkillBase::Used();
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 2,
                                           platform::Vector3::Zero(), _person->ViewScale());
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _addHurtRatio = V(0, 1);
        _addHurtDuraion = V(0, 2);
        // Reach is a plain distance from the row; this class creates no range component.
        _range = _cfgData->range();
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {
        // Looks the target up at the damage moment; with nobody in reach there is no strike,
        // status or shake.
        auto* target = TargetInReach(*_person, _range);
        if (target == nullptr)
            return;
        // The strike goes before the status, so this blow is dealt before its own raise is added;
        // only a later hit can profit from it.
        StrikeOne(*_person, _skillAttr, *target, _cfgData->skillid(), false);
        // Ratio first, duration second: both are floats, so a swapped pair would compile
        // unnoticed.
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                             {std::any(_addHurtRatio), std::any(_addHurtDuraion)});
        ShakeCamera(target);
    }

private:
    float _addHurtRatio = 0, _addHurtDuraion = 0, _range = 0;
};

ORVEX_SKILL(3170, Skill3170)

}  // namespace Orvex::Data
