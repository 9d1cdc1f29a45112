/*
 * Moves a monster relative to the hero: it chases, backs off, or stands still to attack. Init ties
 * a rule to its monster, held weakly, and two rules also subscribe there to a countdown or to the
 * monster's HP; those changes lead to the shared Flee, which runs Retreat. While a retreat runs
 * the rule's finish flag is false, so an attack start does not stop the move. Destroy raises that
 * flag again and drops the subscriptions.
 */
#include "battle/monsters/MoveRules.h"

#include <algorithm>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAnimator.h"
#include "platform/engine/Animator.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/monsters/Monster.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

Player* Hero() {
    return BattleServices::Flow().ControllPlayer();
}

}  // namespace

// --- shared -----------------------------------------------------------------------------------

MoveRuleBase::~MoveRuleBase() {
    *_alive = false;
}

void MoveRuleBase::MonsterActive() {
    auto* monster = _monster.Get();
    auto* hero = Hero();
    auto* mover = monster != nullptr ? monster->AutoMove() : nullptr;
    if (mover == nullptr || hero == nullptr || hero->person() == nullptr)
        return;
    mover->SetEnabled(true);
    // The chase distance is the sum of both physics radii: 0.5 and 0.7 give 1.2, where the bodies
    // touch.
    mover->SetTarget(hero->GetTransform(),
                     hero->person()->PhysicsRadius + monster->person()->PhysicsRadius,
                     platform::Vector3::Zero());
}

bool MoveRuleBase::HeroDistance(float& d) const {
    auto* monster = _monster.Get();
    auto* hero = Hero();
    if (monster == nullptr || hero == nullptr)
        return false;
    d = platform::Vector3::Distance(monster->GetTransform()->Position(),
                                    hero->GetTransform()->Position());
    return true;
}

// A missing hero, person or attack driver also gives false, so callers treat the monster as not
// targeted.
bool MoveRuleBase::IsHeroTarget() const {
    auto* monster = _monster.Get();
    auto* hero = Hero();
    auto* attack =
        hero != nullptr && hero->person() != nullptr ? hero->person()->personAtk() : nullptr;
    return monster != nullptr && attack != nullptr && attack->TargetPerson() == monster->person();
}

bool MoveRuleBase::Retreat(float limit, std::function<void()> finished) {
    auto* monster = _monster.Get();
    float d = 0;
    if (monster == nullptr || !HeroDistance(d))
        return false;
    const float range = monster->AttackRange();
    if (!(range > d))
        return false;
    const float speed = monster->MoveSpeed;
    platform::Vector3 away =
        monster->GetTransform()->Position() - Hero()->GetTransform()->Position();
    // The direction is flattened so a height difference does not lift or sink the monster, though
    // the distance above still includes height.
    away.y = 0;
    const platform::Vector3 velocity = away.Normalized() * speed;
    // With range 8, distance 6, limit 3 and speed 4 this is min(3, 2) / 4 = 0.5 s, a move of 2
    // units. At distance 2 the limit applies instead: 3 / 4 = 0.75 s.
    const float duration = std::min(limit, range - d) / speed;
    // A sleeping monster's mover is off; its input velocity moves it all the same.
    if (auto* mover = monster->AutoMove(); mover != nullptr && !mover->Enabled())
        mover->SetEnabled(true);
    // The callback can outlive the rule, and `finished` refers to the rule's members. The weak
    // flag stops it from touching them once the rule is destroyed.
    std::weak_ptr<bool> alive = _alive;
    monster->person()->MoveByTime(velocity, duration, [alive, finished = std::move(finished)] {
        if (auto live = alive.lock(); live && *live && finished)
            finished();
    });
    return true;
}

void MoveRuleBase::Flee(bool& moveFinish, float limit) {
    auto* monster = _monster.Get();
    float d = 0;
    moveFinish = true;
    // The range is tested before the attack is switched off, so a monster with nothing to flee
    // from keeps attacking and its flag stays true.
    if (monster == nullptr || !HeroDistance(d) || !(monster->AttackRange() > d))
        return;
    auto* person = monster->person();
    person->DisableAttack();
    if (auto* animator = person->personAnimator())
        animator->CrossFade("Run", 0.1f);
    // Cleared before Retreat starts, so that a finish arriving during the call is not overwritten
    // afterwards.
    moveFinish = false;
    platform::WeakRef<Person> weak(person);
    const bool started = Retreat(limit, [&moveFinish, weak] {
        moveFinish = true;
        if (auto* p = weak.Get())
            p->ActiveAttack(true);
    });
    if (!started)
        moveFinish = true;
}

void MoveRuleBase::Stand() {
    if (auto* monster = _monster.Get())
        monster->person()->ActiveMove(false);
}

// --- near -------------------------------------------------------------------------------------

void MoveRuleNear::Init(Monster& monster) {
    _monster = &monster;
}

void MoveRuleNear::MonsterAttack() {
    Stand();
}

// --- farest -----------------------------------------------------------------------------------

void MoveRuleFarest::Init(Monster& monster) {
    _monster = &monster;
    if (Hero() == nullptr)
        return;
    // The same order as in Flee: the flag drops first, and goes back up at once when no retreat
    // starts, or attacks would never make the monster stand.
    initMoveFinish = false;
    if (!Retreat(Init_Move_Dis, [this] { initMoveFinish = true; }))
        initMoveFinish = true;
}

void MoveRuleFarest::Destroy() {
    initMoveFinish = true;
}

void MoveRuleFarest::MonsterAttack() {
    if (initMoveFinish)
        Stand();
}

// --- the counter of move-often ----------------------------------------------------------------

MoveCounter::~MoveCounter() {
    Stop();
}

void MoveCounter::SkillUsed(float time, Monster& host) {
    CD.SetValue(time > 0 ? time : 0);
    _host = &host;
    // A countdown already running is reused: its loop reads CD afresh each frame, so setting the
    // value is enough to extend it and two coroutines never count at once.
    if (time > 0 && !_run.IsRunning())
        _run = host.StartCoroutine(CountDown());
}

void MoveCounter::Stop() {
    if (auto* host = _host.Get())
        host->StopCoroutine(_run);
    _run = {};
}

platform::Routine MoveCounter::CountDown() {
    while (CD.Value() > 0) {
        co_await platform::NextFrame{};
        CD.SetValue(std::max(0.0f, CD.Value() - platform::Time::deltaTime()));
    }
}

// --- move-often -------------------------------------------------------------------------------

MoveRuleMoveOften::~MoveRuleMoveOften() {
    ICd.Dispose();
}

void MoveRuleMoveOften::Init(Monster& monster) {
    _monster = &monster;
    // The count is set to 5 before subscribing; a subscriber handed the current value then sees 5
    // and not a leftover 0, which would start a flight at spawn.
    _CdCom.SkillUsed(CD, monster);
    ICd.Dispose();
    ICd = _CdCom.CD.Subscribe([this](float cd) { TimeChange(cd); });
}

void MoveRuleMoveOften::TimeChange(float cd) {
    auto* monster = _monster.Get();
    if (!(cd <= 0) || !moveFinish || monster == nullptr)
        return;
    if (!IsHeroTarget())
        Flee(moveFinish, Run_Away_Dis);
    // The count restarts even when the hero is targeting the monster and no flight was tried.
    // Setting CD to 5 notifies TimeChange again, but that nested call returns at the cd <= 0 test.
    _CdCom.SkillUsed(CD, *monster);
}

void MoveRuleMoveOften::MonsterAttack() {
    if (moveFinish)
        Stand();
}

void MoveRuleMoveOften::Destroy() {
    ICd.Dispose();
    _CdCom.Stop();
    moveFinish = true;
}

// --- run-away ---------------------------------------------------------------------------------

MoveRuleRunAway::~MoveRuleRunAway() {
    IHpChange.Dispose();
}

void MoveRuleRunAway::Init(Monster& monster) {
    _monster = &monster;
    // Dropping the earlier subscription keeps a repeated Init from handling each HP change twice.
    IHpChange.Dispose();
    IHpChange = monster.person()->ReactiveHp.Subscribe([this](float hp) { OnHpChange(hp); });
}

void MoveRuleRunAway::OnHpChange(float hp) {
    auto* monster = _monster.Get();
    if (hp <= 0 || monster == nullptr || monster->person()->PersonAttr() == nullptr)
        return;
    // With 1000 MaxHp, 150 HP gives 0.15 and may flee, while 300 gives 0.3 and does not. Zero HP
    // has already returned above, so a dead monster never runs.
    const float ratio = hp / monster->person()->PersonAttr()->MaxHp;
    if (!(ratio <= Low_Hp) || !moveFinish || IsHeroTarget())
        return;
    Flee(moveFinish, Run_Away_Dis);
}

void MoveRuleRunAway::MonsterAttack() {
    if (moveFinish)
        Stand();
}

void MoveRuleRunAway::Destroy() {
    IHpChange.Dispose();
    moveFinish = true;
}

}  // namespace Orvex::Data
