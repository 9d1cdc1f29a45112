// Boss skill 3220, the shield: at the damage moment of its "SpecialAttack" the boss raises a shield
// of SkillDefendDamage / SR × V[0][1] for V[0][2] s. It takes hits short of what is left; the hit
// that reaches it breaks it and only the excess gets through, and the shield fades on the battle's
// host (it outlives the skill; each step checks skill, caster and shield are still there). A shield
// that lasts its time explodes: 0.5 s later a magic hit on the enemies within A[0]. A ratio SR of 0
// raises no shield (logged once).
#pragma once

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill3220 final : public SkillBase {
public:
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override;
    void SkillBegineS() override {}
    void EnableDamageS() override;
    void SkillDestroy() override;

    float DefendHp() const { return _defendHp; }
    bool IsBroken() const { return _isBroken; }
    platform::GameObject* Shield() const { return _shieldGo.Get(); }

private:
    float OnPersonHurt(float damage, Person* owner);
    platform::Routine SpawnShield();
    static platform::Routine DestroyShield(platform::WeakRef<Skill3220> skill,
                                           platform::WeakRef<Person> caster,
                                           platform::WeakRef<platform::GameObject> shield);

    SkillRangeCircle* _range = nullptr;
    float _DefendHitRadio = 0;
    float _duration = 0;
    platform::WeakRef<platform::GameObject> _shieldGo;
    float _defendHp = 0;
    bool _isBroken = false;
    bool _ratioLogged = false;
    HeldHook _hook;
};

}  // namespace Orvex::Data
