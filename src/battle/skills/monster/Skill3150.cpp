// Monster skill 3150: a "SpecialAttack" strike on the attack target within the row's Range
// (physical) that heals the monster SkillRestoreHp × V[0][1] / V[0][0] over 1.5 s. A ratio
// V[0][0] of 0 heals nothing (logged once) rather than an endless amount.
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

class Skill3150 final : public SkillBase {
public:
    static constexpr const char* EFFECT_ON_HAND =
        "Client/Monsters/Effect/Monster4SpecialAttack_Hand";

    std::string effectPrefab() const override {
        return "Client/Monsters/Effect/Monster4SpecialAttack_Body";
    }
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Used() override {
        SkillBase::Used();
        BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 2,
                                           platform::Vector3::Zero(), _person->ViewScale());
        if (auto* monster = _monster.Get()) {
            if (auto* hand = monster->RightHand.Get(monster->GetGameObject()))
                BattleServices::PlayEffectAtParent(EFFECT_ON_HAND, hand, 2,
                                                   platform::Vector3::Zero(), 1);
        }
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _range = _cfgData->range();
        _restoreRation = V(0, 1);
        _monster = owner->GetComponent<Monster>();
        if (!_monster)
            platform::EngineLog::Error("skill 3150 can only add on a monster");
    }
    void InitProc() override {
        SkillBase::InitProc();
        BattleServices::AddToPreload(EFFECT_ON_HAND);
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {
        auto* target = TargetInReach(*_person, _range);
        if (target == nullptr)
            return;
        bool isDead = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDead, _cfgData->skillid(), false,
                                   false, true);
        if (const float heal =
                PerRatio(_skillAttr.SkillRestoreHp * _restoreRation, SR, 3150, _ratioLogged);
            heal > 0)
            _person->RestoreHp(heal, 1.5f, _person);
        ShakeCamera(target);
    }

private:
    float _range = 0;
    float _restoreRation = 0;
    platform::WeakRef<Monster> _monster;
    bool _ratioLogged = false;
};

ORVEX_SKILL(3150, Skill3150)

}  // namespace Orvex::Data
