/*
 * Used starts the timed messages, and the damage step does the real work in a strict order. It
 * clears the total, hooks each target's OnHurt, launches the sparks, deals the damage and only
 * then turns the total into a heal. Only damage reported through the hooks before TakeDamageList
 * returns counts. Sparks in flight are listed in _flyEffect so that SkillDestroy can end them.
 */
#include "battle/skills/monster/Skill3120.h"
#include "battle/skills/SkillRegistry.h"

#include <algorithm>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "framework/CommonExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(3120, Skill3120)

void Skill3120::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    _range = SkillRangeCircle::FromArea(*owner, *_cfgData);
    _skillRange = _range;
    _restoreRation = V(0, 1);
}

void Skill3120::InitProc() {
    SkillBase::InitProc();
    BattleServices::AddToPreload(EffectAddHp);
}

void Skill3120::OnCasting() {
    SkillBase::OnCasting();
    ShowFloatingInfo();
}

void Skill3120::Used() {
    SkillBase::Used();
    _skillMsg.SendMsgOneDamage(0, 0.1f, 0.2f, 1.8f, 2, this);
}

void Skill3120::SkillBegineS() {
    auto* at = _person->GetTransform();
    BattleServices::PlayEffectAtPos(effectPrefab(), at->Position(), at->Rotation(), 3, 1);
}

void Skill3120::EnableDamageS() {
    // Cleared before the early return, so TotalHurt() reads 0 after a hit that found nobody.
    totalHurt = 0;
    const auto targets = _range->GetEnemyInRange(EnemiesOf(*_person));
    if (targets.empty())
        return;
    // Counted only while this hit lands: each hook goes with the list at the end.
    std::vector<std::unique_ptr<HeldHook>> hooks;
    // The hooks must be in place before the damage below, or it would go uncounted. Each is held
    // by pointer, so it stays at its address while the vector grows.
    for (auto* target : targets) {
        hooks.push_back(std::make_unique<HeldHook>());
        hooks.back()->Attach(*target, target->OnHurt, [this](float damage, Person* owner) {
            return OnEnemyHurt(damage, owner);
        });
        ShakeCamera(target);
        for (int k = 0; k < 4; ++k)
            Fly(*target, k);
    }
    SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false, false);
    // With 200 damage counted and a ratio of 0.25 the heal is 50; a total of 0 starts no heal.
    if (const float heal = totalHurt * _restoreRation; heal > 0)
        _person->RestoreHp(heal, 1, _person);
}

// Counts only damage whose dealer is this monster and hands the value back unchanged, so the hook
// observes without altering the hit.
float Skill3120::OnEnemyHurt(float damage, Person* owner) {
    if (owner == _person)
        totalHurt += damage;
    return damage;
}

// The path is worked out once, at launch, so a spark does not follow a monster that moves on. k
// picks the side, 0 to 3 for front, right, back and left. With a monster PhysicsHeight of 2 and k
// = 1, the middle point lies 4 above the target's position and 3 to its right.
void Skill3120::Fly(Person& target, int k) {
    auto* from = target.GetTransform();
    auto* spark =
        BattleServices::PlayEffectAtPos(EffectAddHp, from->Position(), from->Rotation(), 0, 1);
    if (spark == nullptr)
        return;
    _flyEffect.emplace_back(spark);
    const platform::Vector3 sides[] = {from->Forward(), from->Right(), -from->Forward(),
                                       -from->Right()};
    const auto start = from->Position() + platform::Vector3{0, target.PhysicsHeight, 0};
    const auto end =
        _person->GetTransform()->Position() + platform::Vector3{0, _person->PhysicsHeight, 0};
    const auto middle =
        from->Position() + platform::Vector3{0, 2 * _person->PhysicsHeight, 0} + sides[k] * 3;
    // The flight may outlast the skill, so the end action holds weak references: it updates the
    // list only if the skill is still there but ends the spark either way.
    platform::WeakRef<Skill3120> self(this);
    platform::WeakRef<platform::GameObject> flying(spark);
    Flint::CommonExtensions::MoveBezier(spark->GetTransform(), 0.4f, start, middle, end,
                                        [self, flying]() mutable {
                                            if (auto* skill = self.Get())
                                                std::erase(skill->_flyEffect, flying);
                                            EndEffect(flying);
                                        });
}

void Skill3120::SkillDestroy() {
    SkillBase::SkillDestroy();
    for (auto& spark : _flyEffect)
        EndEffect(spark);
    _flyEffect.clear();
    _skillMsg.StopAllCoroutine();
}

}  // namespace Orvex::Data
