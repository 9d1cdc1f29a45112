/*
 * Turns a normal hit into a chain of extra skill hits. OnHurtOther strikes the first target
 * through TakeConDamage, which records the hit and hands over to JumpToNext; that picks another
 * enemy and sends a trail whose landing calls TakeConDamage again. The hit count and the list of
 * struck persons belong to the status, not to one chain, so every later normal hit goes on from
 * what earlier chains left until Add resets both.
 */
#include "battle/statuses/Status603.h"

#include <algorithm>
#include <memory>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "framework/FlintExtensions.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

void Status603::Add() {
    _currentCount = 0;
    _hittedPerson.clear();
    PlayStatusEffect(WeaponBoneOrTransform());
    HookNormalHits();
}

void Status603::OnHurtOther(Person* target, float damage) {
    // With a share of 0.5 a hit of 40 gives 20, and each jump passes on that 20 unchanged.
    if (target != nullptr && !target->IsBeingDestroyed())
        TakeConDamage(target, _value * damage);
}

void Status603::TakeConDamage(Person* struck, float amount) {
    bool isDie = false;
    struck->TakeSkillDamage(amount, _person, isDie, false, false, true);
    BattleServices::PlayEffectAtParent(HIT_EFFECT, struck->GetTransform(), 1,
                                       platform::Vector3::Up() * (struck->PhysicsHeight + 1),
                                       struck->ViewScale());
    // Recorded before the jump: the struck person is at distance 0 from the start and could
    // otherwise be picked again.
    ++_currentCount;
    _hittedPerson.emplace_back(struck);
    JumpToNext(struck, amount);
}

bool Status603::WasHit(const Person* person) const {
    return std::any_of(_hittedPerson.begin(), _hittedPerson.end(),
                       [person](const auto& hit) { return hit.Get() == person; });
}

void Status603::JumpToNext(Person* start, float amount) {
    // The limit is tested only here, before a jump; the direct extra hit of a normal hit does not
    // depend on it.
    if (_currentCount >= MAX_HIT_COUNT || !platform::EngineObject::IsAlive(_person) ||
        _person->IsBeingDestroyed())
        return;
    auto* attack = _person->personAtk();
    if (attack == nullptr)
        return;
    const platform::Vector3 from = start->GetTransform()->Position();
    Person* next = nullptr;
    // The first match in list order wins, not the nearest one. A distance of exactly MAX_JUMP_DIS
    // still counts.
    for (Person* enemy : attack->GetEnemy()) {
        if (enemy->isDie() || WasHit(enemy) ||
            platform::Vector3::Distance(enemy->GetTransform()->Position(), from) > MAX_JUMP_DIS)
            continue;
        next = enemy;
        break;
    }
    if (next == nullptr)
        return;
    const platform::Vector3 offset = platform::Vector3::Up() * (start->PhysicsHeight + 1);
    auto* trail = BattleServices::PlayEffectAtPos(TRAIL_EFFECT, from + offset,
                                                  platform::Quaternion::Identity(), 1.5f, 1);
    // The trail belongs to the run's dispatcher, not to the status: it lands after the status
    // ended, but not for an actor that is gone.
    auto self = std::static_pointer_cast<Status603>(shared_from_this());
    // The trail's end point is fixed at launch, but the damage goes to the person, wherever it has
    // moved since. The weak reference covers a target that is gone by the landing.
    platform::WeakRef<Person> target = next;
    platform::RoutineRunner::Main().StartCoroutine(Flint::FlintExtensions::MoveFromOneToOther(
        trail, from + offset, next->GetTransform()->Position() + offset, TRAIL_TIME,
        [self, target, amount] {
            Person* actor = self->_person;
            if (!platform::EngineObject::IsAlive(actor) || actor->IsBeingDestroyed())
                return;
            if (auto* struck = target.Get(); struck != nullptr && !struck->IsBeingDestroyed())
                self->TakeConDamage(struck, amount);
        }));
}

}  // namespace Orvex::Data
