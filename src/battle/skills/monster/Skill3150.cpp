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
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

// The body and hand effects start with the use, while strike and heal wait for the damage step and
// depend on a target being in reach at that moment.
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
        PlayBodyAndHand(*_person, effectPrefab(), _monster.Get(), EFFECT_ON_HAND);
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        _range = _cfgData->range();
        _restoreRation = V(0, 1);
        _monster = MonsterOnly(*owner, 3150);
    }
    void InitProc() override {
        SkillBase::InitProc();
        // The hand effect is not what effectPrefab() returns, so it is put on the preload list
        // here.
        BattleServices::AddToPreload(EFFECT_ON_HAND);
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {
        // Reach is tested now, not at the use: if no target is within _range, strike, heal and
        // shake all drop out.
        auto* target = TargetInReach(*_person, _range);
        if (target == nullptr)
            return;
        StrikeOne(*_person, _skillAttr, *target, _cfgData->skillid(), true);
        // The heal comes from the skill's heal value, not from the damage dealt: a SkillRestoreHp
        // of 100, a _restoreRation of 0.5 and a ratio of 2 give 25.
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
    // Kept per skill object, so the zero-ratio message is limited for each object on its own and
    // not across all monsters.
    bool _ratioLogged = false;
};

ORVEX_SKILL(3150, Skill3150)

}  // namespace Orvex::Data
