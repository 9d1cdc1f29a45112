/*
 * Runs the lightning as a chain of calls: the cast resets the state and starts the timed first
 * hit, TakeDamage lands it, and JumpToNext picks an enemy and sends a trail whose end calls
 * TakeConDamage, which calls JumpToNext again. The count and the list of persons hit are what end
 * the chain, so each landing must update both before it asks for the next jump. The first hit and
 * the jumps use separate damage attributes.
 */
#include "battle/skills/support/Skill6080.h"

#include <algorithm>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRegistry.h"
#include "framework/FlintExtensions.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(6080, Skill6080)

namespace {

// One unit above the body: a height of 1.8 gives an offset of 2.8.
platform::Vector3 HeadOffset(const Person& person) {
    return platform::Vector3::Up() * (person.PhysicsHeight + 1);
}

// A jump whose trail could not be shown still takes the trail's time.
platform::Routine LandAfter(float seconds, std::function<void()> land) {
    // The callback is taken by value, so the routine owns it through the wait.
    co_await platform::WaitForSeconds(seconds);
    land();
}

}  // namespace

void Skill6080::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupportAttack::Init(owner, std::move(cfgData), std::move(skillData));
    _jumpSR = V(0, 1);
    // The cast cuts off any fraction. The first hit counts too, so 3 means the target and two
    // jumps.
    _maxHitCount = static_cast<std::int32_t>(V(0, 2));
    // Built from the jump ratio, apart from the _skillAttr that the first hit uses.
    _jumpAttr.Init(1, _jumpSR, _person->PersonAttr(), StaticValue);
}

void Skill6080::InitProc() {
    SkillBaseSupportAttack::InitProc();
    BattleServices::AddToPreload(HIT_EFFECT);
    BattleServices::AddToPreload(TRAIL_EFFECT);
}

void Skill6080::UseSupportSkill(Person* target) {
    SkillBaseSupportAttack::UseSupportSkill(target);
    _target = target;
    hittedPerson.clear();
    currentCount = 0;
    BattleServices::PlayEffectAtPos(effectPrefab(), target->GetTransform(), 2, 1, true);
    StartCoroutine(skillDuration(0.3f, 3));
    // Gives a listener the chance to set changeDamage on this skill before the first jump asks for
    // it.
    platform::rx::MessageBroker::Default().Publish(MessageParamHitBySkill6050{this, _person});
}

void Skill6080::TakeDamage() {
    auto* target = _target.Get();
    // A target lost during the delay ends the chain before it starts; no other enemy is sought.
    if (target == nullptr || target->isDie())
        return;
    bool isDie = false;
    SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), true, true,
                               IsPhysicalHurt());
    playHitEffectOnHead(*target);
    ++currentCount;
    hittedPerson.push_back(target);
    JumpToNext(*target);
}

void Skill6080::JumpToNext(Person& start) {
    if (currentCount >= _maxHitCount)
        return;
    auto* attack = _person->personAtk();
    if (attack == nullptr)
        return;
    const platform::Vector3 from = start.GetTransform()->Position();
    Person* next = nullptr;
    // The first match wins, not the nearest: an enemy 3.5 units away is taken before one at 1 unit
    // that stands later in the list. Exactly 4 units is still in reach.
    for (Person* enemy : attack->GetEnemy()) {
        if (enemy == nullptr || enemy->isDie() ||
            platform::Vector3::Distance(enemy->GetTransform()->Position(), from) > MAX_JUMP_DIS)
            continue;
        if (std::find(hittedPerson.begin(), hittedPerson.end(), enemy) == hittedPerson.end()) {
            next = enemy;
            break;
        }
    }
    if (next == nullptr)
        return;
    const platform::Vector3 offset = HeadOffset(start);
    auto* trail = BattleServices::PlayEffectAtPos(TRAIL_EFFECT, from + offset,
                                                  platform::Quaternion::Identity(), 1.5f, 1);
    // The landing runs on the game manager's host, not on this skill, so skill and enemy are held
    // weakly and looked up again on arrival.
    const platform::WeakRef<Skill6080> self = this;
    const platform::WeakRef<Person> landing = next;
    auto land = [self, landing] {
        // A skill gone while the trail flew lands nothing.
        if (auto* skill = self.Get())
            skill->TakeConDamage(landing.Get());
    };
    auto& host = SkillCD::GameManagerHost();
    if (trail == nullptr) {
        host.StartCoroutine(LandAfter(JUMP_SECONDS, std::move(land)));
        return;
    }
    // Both ends use the head offset of the person the jump starts from, whatever the height of the
    // next one.
    host.StartCoroutine(Flint::FlintExtensions::MoveFromOneToOther(
        trail, trail->GetTransform()->Position(), next->GetTransform()->Position() + offset,
        JUMP_SECONDS, std::move(land)));
}

void Skill6080::TakeConDamage(Person* conTarget) {
    // An enemy that died or vanished under the trail ends the chain; the jump is not redirected.
    if (conTarget == nullptr || conTarget->isDie())
        return;
    const bool physical = IsPhysicalHurt();
    // Asked once per landing, so the damage chosen and the critical flag passed on match.
    const bool critical = _person->personSkill() != nullptr &&
                          _person->personSkill()->IsCritcal(conTarget, _cfgData->skillid());
    float damage = physical ? (critical ? _jumpAttr.SkillAttackPhysicalCritical
                                        : _jumpAttr.SkillAttackPhysical)
                            : (critical ? _jumpAttr.SkillAttackCritical : _jumpAttr.SkillAttack);
    // currentCount is raised only after the hit, so the first jump, with a count of 1, passes 2.
    if (changeDamage)
        damage = changeDamage(damage, currentCount + 1);
    bool isDie = false;
    conTarget->TakeSkillDamage(damage, _person, isDie, critical, true, physical);
    playHitEffectOnHead(*conTarget);
    ++currentCount;
    hittedPerson.push_back(conTarget);
    JumpToNext(*conTarget);
}

void Skill6080::playHitEffectOnHead(Person& person) {
    BattleServices::PlayEffectAtParent(HIT_EFFECT, person.GetTransform(), 1, HeadOffset(person),
                                       person.ViewScale());
}

}  // namespace Orvex::Data
