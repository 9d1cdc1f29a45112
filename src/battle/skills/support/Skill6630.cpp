/*
 * Raises an orb, fires a timed row of bolts from it and then gives the orb away or destroys it.
 * UseSupportSkill starts the Shot coroutine, which calls Bolt once per tick that finds an enemy;
 * the damage is dealt later, in the callback at the end of the bolt's flight. Orbs and their
 * attack effects are listed as weak references while Shot runs, so that DestroyAll can end them
 * when the skill goes first. Since the coroutine and the flights span many frames, objects are
 * looked up again after a wait rather than kept as raw pointers.
 */
#include "battle/skills/support/Skill6630.h"

#include <algorithm>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"
#include "framework/CommonExtensions.h"
#include "framework/FlintExtensions.h"
#include "platform/base/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6630, Skill6630)

namespace {

// Removes the object's entry and, in the same pass, entries whose object is already gone. With a
// null object it just prunes the expired ones.
void Drop(std::vector<platform::WeakRef<platform::GameObject>>& list,
          platform::GameObject* object) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [object](const auto& e) { return e.Get() == object || !e.Get(); }),
               list.end());
}

}  // namespace

Skill6630::~Skill6630() {
    // Destroyed before it woke, the skill got no SkillDestroy.
    DestroyAll();
}

void Skill6630::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    // The cast cuts the fraction off, so a value of 5.9 gives 5 bolts. With zero or less the loop
    // in Shot does not run, yet the orb still rises and is handed over.
    _maxCount = static_cast<std::int32_t>(V(0, 1));
    _rangeCircle = SkillRangeCircle::FromArea(*_person, *_cfgData);
    _skillRange = _rangeCircle;
    HeroRuneLink::KeepCallBack(owner, PASSIVE_ID, OnSkillEnd, _Subs);
}

void Skill6630::InitProc() {
    SkillBaseSupport::InitProc();
    for (const char* name : {FIRE_EFFECT, BALL_SHOT_GO, BALL_ATK})
        BattleServices::AddToPreload(name);
}

void Skill6630::UseSupportSkillPre(Person*) {
    BattleServices::PlayEffectAtPos(FIRE_EFFECT, _person->GetTransform(), 1, 1, true);
}

void Skill6630::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    StartCoroutine(Shot());
}

// Asked again before each bolt, because the supporter can go away during the wait between two of
// them.
bool Skill6630::CanShoot() {
    return _person != nullptr && !_person->IsBeingDestroyed() && _person->personAtk() != nullptr;
}

platform::Routine Skill6630::Shot() {
    using platform::Vector3;
    auto* self = _person->GetTransform();
    // For a supporter at the origin facing +z the orb starts at (0, 3, 1) and rises to (0, 10, 5).
    const Vector3 launch = self->Position() + self->Forward() + Vector3::Up() * 3;
    const Vector3 top = self->Position() + self->Forward() * 5 + Vector3::Up() * 10;
    const platform::WeakRef<platform::GameObject> ball = BattleServices::PlayEffectAtPos(
        effectPrefab(), launch, platform::Quaternion::Identity(), 0, 1);
    if (ball.Get() == nullptr)
        co_return;
    ball->GetTransform()->SetLocalScale(Vector3::Zero());
    StartCoroutine(
        Flint::FlintExtensions::LerpScale(ball.Get(), Vector3::Zero(), Vector3::One(), 0.3f));
    // Listed before the first wait, so an end of the skill during the rise still finds the orb.
    _balls.emplace_back(ball);
    auto rise = Flint::FlintExtensions::MoveFromOneToOther(ball.Get(), launch, top, 0.3f);
    co_await std::move(rise);
    platform::WeakRef<platform::GameObject> atk;
    if (ball.Get() != nullptr) {
        _rangeCircle->Center = ball->GetTransform();
        // With the rise of 0.3 s this puts the first bolt about 0.8 s after the launch.
        co_await platform::WaitForSeconds(0.5f);
    }
    if (ball.Get() != nullptr) {
        atk = BattleServices::PlayEffectAtPos(BALL_ATK, ball->GetTransform(), 0, 1, true);
        if (atk.Get() != nullptr)
            _ballAtkEffect.emplace_back(atk);
        for (std::int32_t count = 0; count < _maxCount && ball.Get() != nullptr && CanShoot();
             ++count) {
            // Enemies are gathered anew for each bolt. A tick that finds none still uses up its
            // count, so the volley's length does not depend on the number of targets.
            const auto hits = SupportSkills::EnemiesIn(*_person, _rangeCircle);
            if (!hits.empty())
                Bolt(*ball.Get(), *Flint::FlintExtensions::PickRandom(hits));
            co_await platform::WaitForSeconds(0.07f);
        }
    }
    if (auto* effect = atk.Get())
        BattleServices::DestroyEffect(effect);
    Drop(_ballAtkEffect, atk.Get());
    auto* orb = ball.Get();
    // The orb leaves the list before the handover. From then on the receiver of OnSkillEnd owns
    // it, and DestroyAll must not destroy it under that receiver.
    Drop(_balls, orb);
    if (orb == nullptr)
        co_return;
    if (OnSkillEnd)
        OnSkillEnd(std::any(orb));
    else
        BattleServices::DestroyEffect(orb);
}

void Skill6630::Bolt(platform::GameObject& ball, Person& target) {
    using platform::Vector3;
    auto* bolt = BattleServices::PlayEffectAtPos(BALL_SHOT_GO, ball.GetTransform(), 0, 1, true);
    if (bolt == nullptr)
        return;
    const Vector3 start = ball.GetTransform()->Position();
    const Vector3 end =
        target.GetTransform()->Position() + Vector3::Up() * (target.PhysicsHeight / 2);
    // The curve's control point lies a fifth of the way to the target, shifted at random by up to
    // 7 units so that bolts spread. From height 10 to height 0 it sits at 8 before the shift.
    const Vector3 middle = start * 0.8f + end * 0.2f + platform::Random::InsideUnitSphere() * 7;
    const platform::WeakRef<Skill6630> skill = this;
    const platform::WeakRef<Person> aim = &target;
    const platform::WeakRef<platform::GameObject> flying = bolt;
    // Skill and target may both vanish within the 0.3 s of flight, hence the weak references. The
    // bolt's effect is destroyed first, so it goes even when no damage can be dealt any more.
    Flint::CommonExtensions::MoveBezier(
        bolt->GetTransform(), 0.3f, start, middle, end, [skill, aim, flying] {
            if (auto* b = flying.Get())
                BattleServices::DestroyEffect(b);
            auto* s = skill.Get();
            auto* hit = aim.Get();
            if (s == nullptr || hit == nullptr)
                return;
            bool isDie = false;
            SkillDamage::TakeDamageOne(s->_person, s->_skillAttr, hit, isDie,
                                       s->_cfgData->skillid(), false, true, s->IsPhysicalHurt());
        });
}

void Skill6630::DestroyAll() {
    for (auto* list : {&_balls, &_ballAtkEffect}) {
        for (const auto& e : *list)
            if (auto* object = e.Get())
                BattleServices::DestroyEffect(object);
        list->clear();
    }
}

void Skill6630::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    DestroyAll();
}

}  // namespace Orvex::Data
