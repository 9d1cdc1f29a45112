// Monster skill 3003, the charge: the dash of 514 at speed 20 with the monster's own effects, the
// running animation at triple speed, and a plain physical hit on each enemy it crosses (a critical
// one asks for a shake at its target).
#include "battle/skills/SkillRegistry.h"

#include <algorithm>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/Skill514.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

// OnCasting, SkillBegineS, SkillExitS and Reset run the step of Skill514 first and then add their
// own; EnableDamageS replaces the inherited hit altogether. The weapon look goes on at the cast,
// the speed-up at the begin, and SkillExitS takes both back.
class Skill3003 final : public Skill514 {
public:
    static constexpr float AnimationRation = 3;

    // The name is read from the owner's Monster component; an owner without one yields an empty
    // name.
    std::string effectPrefab() const override {
        const auto* monster = GetComponent<Monster>();
        return monster != nullptr ? monster->EffectSkill3003 : std::string();
    }
    std::int32_t AnimationStateName() const override { return 0; }
    std::string AnimationName() const override { return "Run"; }
    std::string CastingAnimName() const override { return "cast1-3"; }
    std::string CastingEffectName() const override {
        const auto* monster = GetComponent<Monster>();
        return monster != nullptr ? monster->EffectSkill3003Cast : std::string();
    }
    bool ShowSkillCast() const override { return false; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // owner is a plain pointer, so it stays usable after the two shared pointers have been
        // moved into the base.
        Skill514::Init(owner, std::move(cfgData), std::move(skillData));
        RequireMonster(*owner, 3003);
    }
    void OnCasting() override {
        Skill514::OnCasting();
        if (auto* monster = GetComponent<Monster>()) {
            _look.Show(*monster, monster->EffectSkill3003Weapon, 1, monster->EffectSkill3003Hand,
                       _person->ViewScale());
            ShowFloatingInfo();
        }
    }
    void SkillBegineS() override {
        Skill514::SkillBegineS();
        SetSpeed(AnimationRation);
    }
    void EnableDamageS() override {
        auto* attack = _person->personAtk();
        if (attack == nullptr || _skillRange == nullptr)
            return;
        // A target is struck once for as long as _damagedPersons lists it: if it is in range on
        // two calls in a row, the first strikes and lists it, the second passes over it.
        for (Person* target : _skillRange->GetEnemyInRange(attack->GetEnemy())) {
            if (std::find(_damagedPersons.begin(), _damagedPersons.end(), target) !=
                _damagedPersons.end())
                continue;
            _damagedPersons.push_back(target);
            bool isDie = false;
            // isDie only takes the output and is not read; the return value alone decides on the
            // shake.
            if (SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(),
                                           false, false, true))
                ShakeCamera(target);
        }
    }
    void SkillExitS() override {
        Skill514::SkillExitS();
        SetSpeed(1);
        _look.End();
    }
    void Reset() override {
        Skill514::Reset();
        // Ended here as well as in SkillExitS, so that a use reset before its exit does not keep
        // the weapon look.
        _look.End();
    }

protected:
    float velocity() const override { return 20; }

private:
    // Sets an absolute speed, not a factor on the current one: 3 followed by 1 gives 1. Without an
    // animator the call does nothing.
    void SetSpeed(float speed) {
        if (auto* animator = _person->PlayerAnim)
            animator->SetSpeed(speed);
    }

    MonsterLook _look;
};

ORVEX_SKILL(3003, Skill3003)

}  // namespace Orvex::Data
