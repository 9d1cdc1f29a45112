// Supporter talents acting at a hit or a killing blow: 10640 returns a share of each hit taken to
// the attacker as real hurt (which fires no hurt results, so two carriers never bounce it back
// and forth); 10680 saves its carrier once from death at 1 HP and keeps it untouchable for a
// while; 10740 splashes each normal attack, misses too, onto the enemies around the target.
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/Talents.h"
#include "battle/skills/support/TeamPassives.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

// The same handler serves normal and skill hits, so both kinds are returned at one ratio. It
// captures this, which is why SkillDestroy has to detach both events.
class Skill10640 : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        // Without values for this level nothing is attached and the ratio stays 0, so the talent
        // does nothing.
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        _ration = values[0];
        auto handler = [this](bool isDie, float damage, Person* attacker) {
            OnPersonHurt(isDie, damage, attacker);
        };
        _normal.Attach(*_person, _person->OnNormalHurtResult, handler);
        _skill.Attach(*_person, _person->OnSkillHurtResult, handler);
        PlayTalentSkillOnBattleStart();
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _normal.Detach();
        _skill.Detach();
    }

    // A fraction of the damage taken: at 0.3 a hit of 200 hands 60 back to the attacker.
    float _ration = 0;

private:
    // Also when the hit killed the carrier.
    void OnPersonHurt(bool, float damage, Person* attacker) {
        if (attacker != nullptr)
            attacker->TakeRealHurt(_ration * damage, _person);
    }

    HeldHandler<Person, void(bool, float, Person*)> _normal;
    HeldHandler<Person, void(bool, float, Person*)> _skill;
};
// Adds no code; a difference between the ids can come only from the config row and level that Init
// reads.
class Skill10641 final : public Skill10640 {};
class Skill10642 final : public Skill10640 {};

class Skill10680 : public SkillBasePassive {
public:
    // AddHitLess and RemoveHitless must be given the same value, in the routine as in
    // SkillDestroy.
    static constexpr std::int32_t HIT_LESS_BIT = 16;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        _duration = values[0];
        _dying.Attach(*_person, _person->OnDying,
                      [this](float damage, Person* attacker) { return OnDying(damage, attacker); });
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _dying.Detach();
        // Covers a skill destroyed inside the window, before its routine reached the removal. The
        // flag stays set after the window, so this also runs when the routine has already taken
        // the bit off.
        if (_hasAdded)
            _person->RemoveHitless(HIT_LESS_BIT);
    }

    // Seconds the carrier stays untouchable after the save.
    float _duration = 0;
    // Used up by the first save, for the life of the skill; a reset does not give it back.
    bool _hasAdded = false;

private:
    // The handler answers with the damage to apply. Once the save is spent it passes the incoming
    // damage through; the first time it puts HP minus 1 in its place, so a carrier at 350 HP
    // facing a hit of 900 takes 349 and is left with 1.
    float OnDying(float damage, Person*) {
        if (_hasAdded)
            return damage;
        _hasAdded = true;
        const float hp = _person->HP();
        ShowSkillTalent();
        StartCoroutine(HitLessForTime());
        return hp - 1;
    }
    // A routine, because the bit has to stay on across frames until the wait ends.
    platform::Routine HitLessForTime() {
        _person->AddHitLess(HIT_LESS_BIT);
        co_await platform::WaitForSeconds(_duration);
        _person->RemoveHitless(HIT_LESS_BIT);
    }

    HeldHandler<Person, float(float, Person*)> _dying;
};
class Skill10681 final : public Skill10680 {};
class Skill10682 final : public Skill10680 {};

class Skill10740 : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* attack = _person->personAtk();
        // All that can fail is checked before the handler is attached, so a talent without attack,
        // values or range stays idle.
        if (attack == nullptr || !TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        auto* range = SupportSetUp::Circle(*_person, *_cfgData);
        if (range == nullptr)
            return;
        _ration = values[0];
        // A starting place only: OnHurtOther moves the centre to the target of each attack before
        // it searches.
        range->Center = GetTransform();
        _skillRange = range;
        _hit.Attach(*attack, attack->OnHitEnemyNormal,
                    [this](Person* target, float damage) { OnHurtOther(target, damage); });
        PlayTalentSkillOnBattleStart();
    }
    // The range goes with the skill: left on the actor it would outlive the talent.
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _hit.Detach();
        if (auto* range = _skillRange.Get())
            range->Dispose();
        _skillRange = nullptr;
    }

    float _ration = 0;

private:
    // The damage of the triggering attack is ignored; the splash is worked out from the carrier's
    // own attack value.
    void OnHurtOther(Person* target, float) {
        auto* range = _skillRange.Get();
        auto* attack = _person->personAtk();
        // The Invoke below raises the very event this handler listens to. Without the flag each
        // splashed enemy would start a splash of its own, and neighbours would set each other off
        // without end.
        if (_isInCallback || target == nullptr || range == nullptr || attack == nullptr)
            return;
        _isInCallback = true;
        range->Center = target->GetTransform();
        const auto* attr = _person->PersonAttr();
        // With an attack value of 500 and a ratio of 0.4 each neighbour is hit for 200. Without
        // attributes the damage is 0, but the loop still runs.
        const float damage = attr != nullptr ? attr->AttackValueSkill * _ration : 0;
        for (auto* enemy : range->GetEnemyInRange(attack->GetEnemy())) {
            // The target has had the attack itself and stands at the centre of the circle, so it
            // would otherwise be hit twice.
            if (enemy == target)
                continue;
            const float dealt = enemy->TakeDamage(damage, _person, false, true, false);
            // Lets the other listeners of normal hits react to the splash too, with the damage
            // really dealt.
            attack->OnHitEnemyNormal.Invoke(enemy, dealt);
        }
        // Every path that set the flag must come through here; a return added inside the loop
        // would silence the splash for good.
        _isInCallback = false;
    }

    // Weak, so a range that went before the skill reads as null here and in SkillDestroy.
    platform::WeakRef<SkillRangeCircle> _skillRange;
    HeldHandler<PersonAttack, void(Person*, float)> _hit;
    bool _isInCallback = false;
};
class Skill10741 final : public Skill10740 {};
class Skill10742 final : public Skill10740 {};

ORVEX_SKILL(10640, Skill10640)
ORVEX_SKILL(10641, Skill10641)
ORVEX_SKILL(10642, Skill10642)
ORVEX_SKILL(10680, Skill10680)
ORVEX_SKILL(10681, Skill10681)
ORVEX_SKILL(10682, Skill10682)
ORVEX_SKILL(10740, Skill10740)
ORVEX_SKILL(10741, Skill10741)
ORVEX_SKILL(10742, Skill10742)

}  // namespace Orvex::Data
