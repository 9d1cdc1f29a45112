/*
 * Runs a fighter through its life in battle: set-up, movement and skill state, damage, healing,
 * death and the return to a pool. The damage entry points apply the immunities, reductions and
 * hooks that belong to their kind of hit and hand the rest to Hurt, which takes the HP and reports
 * a kill, whereupon the entry point calls Death. Init must run before a fight and again after
 * ReUse, since it sets the attribute store, skills and HP and clears the dead flag that ReUse
 * sets. Timed work runs as coroutines that share flags with the plain methods, and HP changes go
 * through SetHP so that ReactiveHp follows.
 */
#include "battle/actors/Person.h"

#include <cmath>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAnimator.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/PersonEffect.h"
#include "battle/statuses/StatusBase.h"
#include "battle/team/AutoMoveHero.h"
#include "data/core/ConfigsExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/Math.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MaterialProperties.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

using Config::ConfigsExtensions;
using Config::ElementType;

template <class T>
void Publish(const T& message) {
    platform::rx::MessageBroker::Default().Publish(message);
}

// The hook's answer when one is attached, else the damage unchanged.
float Through(const Person::ChangeDamage& hook, float damage, Person* other) {
    // An attached hook may still give no answer, and then the damage also passes unchanged; an
    // answer of 0 is a real answer and cancels the hit.
    if (hook.Empty())
        return damage;
    return hook.Invoke(damage, other).value_or(damage);
}

// Holds the actor weakly because it may be destroyed within the two seconds. The 4 must match the
// bit that HitLessATime adds.
platform::Routine RemoveHitLessLater(platform::WeakRef<Person> person) {
    co_await platform::WaitForSeconds{2};
    if (auto* p = person.Get())
        p->RemoveHitless(4);
}

}  // namespace

Person::Person() = default;

Person::~Person() {
    // The subscription's callback captures this, so it has to end before the object does, even if
    // OnDestroy has not run.
    _hpSub.Dispose();
}

void Person::OnDestroy() {
    _hpSub.Dispose();
    // A status ends only through its Destroy: hooks it put on other actors go with it.
    RemoveAllStatus();
}

// A locked actor leaves Lock through UnlockState or Init, which write the field directly.
void Person::SetState(PersonState state) {
    if (_state == PersonState::Lock)
        return;
    _state = state;
}

// The object's name is read once and kept; ReUse clears the flag so that the next use reads it
// anew.
const std::string& Person::Name() {
    if (!_nameRead) {
        _name = GetGameObject()->Name();
        _nameRead = true;
    }
    return _name;
}

// HP is capped at MaxHp but not at zero: 10 HP less a hit of 25 is stored as -15. Once HP is at or
// below zero, a further value of zero or less is dropped, so ReactiveHp is not set again for an
// actor already down.
void Person::SetHP(float value) {
    if (hp <= 0 && value <= 0)
        return;
    if (_personAttr != nullptr && value >= _personAttr->MaxHp)
        value = _personAttr->MaxHp;
    hp = value;
    ReactiveHp.SetValue(value);
}

PersonAttack* Person::personAtk() {
    if (!_personAtk)
        _personAtk = GetComponent<PersonAttack>();
    return _personAtk.Get();
}

AutoMoveHero* Person::AutoMove() {
    if (!_autoMove)
        _autoMove = GetComponent<AutoMoveHero>();
    return _autoMove.Get();
}

// --- initialisation ---------------------------------------------------------------------------

void Person::Init(const std::vector<BuffData>* buffs, std::shared_ptr<SkillList> Skills,
                  const platform::rx::Observable<std::uint32_t>& level, float viewScale,
                  float gHpAdd, float gAttackAdd, float gSkillAdd, std::int32_t antiControl,
                  Config::ElementType elementType, MonsterRacial racial) {
    // The store is initialised before the general form runs, because that form reads MaxHp from it
    // to fill the HP.
    auto* attr = GetGameObject()->GetOrAddComponent<PersonAttribute>();
    attr->Init(buffs, level, gHpAdd, gAttackAdd, gSkillAdd, false, antiControl, true);
    Init(attr, std::move(Skills), true, true, true, viewScale, elementType);
    isInSkill = false;
    IsControlled = false;
    Racial = racial;
    IsMonster = true;
}

void Person::Init(PersonAttribute* personAttr, std::shared_ptr<SkillList> Skills, bool autoUseSkill,
                  bool showSkillRangle, bool showSkillCast, float viewScale,
                  Config::ElementType elementType) {
    _element = elementType;
    // A pooled actor can still carry masks from its last fight, and one leftover bit in
    // HitLessMask would make Hurt refuse every hit.
    HitLessMask = NormalHurtMissMask = HitLessPhysicalMask = HitLessMagicMask = 0;
    _isRestoreHpRestricted = false;
    GhostPerson = nullptr;
    IsHide = false;
    TotalHurt = 0;
    deathReason = DeathReason::alive;

    physicsCollider = GetComponent<platform::CharacterController>();
    if (auto* controller = physicsCollider.Get()) {
        controller->SetEnabled(true);
        _viewScale = viewScale;
        // The sizes are derived from the controller's unscaled values, and the height is halved:
        // radius 0.5 and height 2 at viewScale 1.5 give PhysicsRadius 0.75 and PhysicsHeight 1.5.
        PhysicsRadius = controller->radius() * viewScale;
        PhysicsHeight = controller->height() * viewScale * 0.5f;
        BattleServices::AddCharacterC(GetGameObject(), controller);
    } else {
        // Without a controller the agent's radius and height are taken as they are, with neither
        // viewScale nor the halving applied.
        rvoCollider = GetComponent<platform::RVOController>();
        if (auto* agent = rvoCollider.Get()) {
            PhysicsRadius = agent->radius;
            PhysicsHeight = agent->height;
        }
    }

    // Written directly, because SetState would be ignored if the actor was still locked from its
    // last use.
    _state = PersonState::Idle;
    _personAttr = personAttr;
    _isDie = false;
    _hitCountWhenDie = 0;

    auto* skills = GetGameObject()->GetOrAddComponent<PersonSkill>();
    _personSkill = skills;
    skills->Init(std::move(Skills), autoUseSkill, showSkillRangle, showSkillCast);
    skills->OnSkillBegine = [this] { OnSkilingBegine(); };
    skills->OnSkillEnableDemage = [this] { OnEnableSkillDamage(); };
    skills->OnSkillEnd = [this] { OnSkilingEnd(); };
    skills->OnSkillExit = [this] { OnSkilExit(); };

    // Needs _personAttr to be set already, as SetHP takes its cap from there.
    SetHP(personAttr->MaxHp);

    // Ends the subscription of an earlier Init, which would otherwise apply each change of the
    // maximum a second time.
    _hpSub.Dispose();
    // The first value received only sets the baseline, so the full HP set above is not adjusted by
    // it; OnMaxHpChange runs from the second value on. The baseline is shared so that copies of
    // the callback work on the same one.
    auto previous = std::make_shared<std::optional<float>>();
    _hpSub = personAttr->ReactiveMaxHp.Subscribe([this, previous](float current) {
        if (*previous)
            OnMaxHpChange(**previous, current);
        *previous = current;
    });

    // The animator wrapper and the effect holder are made once and survive ReUse; the animator
    // itself is handed over on each Init, since PlayerAnim may have changed.
    if (!_personAnimator)
        _personAnimator = std::make_unique<PersonAnimator>();
    _personAnimator->SetAnimator(PlayerAnim);
    if (!_personEffect)
        _personEffect = std::make_unique<PersonEffect>(this);
}

// Moves the HP by as much as the maximum moved: 80 HP with a maximum going from 100 to 150 becomes
// 130. A drop from 100 to 10 would give -10, which is raised to 1 so that losing maximum HP does
// not push a living actor below zero.
void Person::OnMaxHpChange(float previous, float current) {
    if (_isDie)
        return;
    float value = current - previous + HP();
    if (value < 0)
        value = 1;
    SetHP(value);
}

// --- layers, movement, view -------------------------------------------------------------------

void Person::SetPhysicalLayer(const std::string& layer) {
    // Does not touch _physicalLayerName, so a temporary layer set here can be undone with
    // ResetPhysicalLayer. InitPhysicalLayer is the one that records the layer to return to.
    const int index = platform::LayerMask::NameToLayer(layer);
    GetGameObject()->SetLayer(index);
    if (auto* collider = GetTransform()->Find("Collider"))
        collider->GetGameObject()->SetLayer(index);
}

void Person::InitPhysicalLayer(const std::string& layer) {
    _physicalLayerName = layer;
    SetPhysicalLayer(layer);
}

void Person::ResetPhysicalLayer() {
    SetPhysicalLayer(_physicalLayerName);
}

void Person::MoveTowardsTarget(platform::Transform* target, float miniDis, float time,
                               std::function<void(Person*)> OnFinish) {
    // Direction and speed are fixed here, so a target that moves afterwards is not followed. From
    // 10 units away with miniDis 2 and time 4, the speed is (10 - 2) / 4 = 2 units a second. time
    // is a divisor and must be above zero.
    const platform::Vector3 delta = target->Position() - GetTransform()->Position();
    const float dis = delta.Magnitude();
    // Already close enough: no movement starts and OnFinish is not called.
    if (dis <= miniDis)
        return;
    const float speed = (dis - miniDis) / time;
    StartCoroutine(MoveTowardsRoutine(delta.Normalized() * speed, time, std::move(OnFinish)));
}

platform::Routine Person::MoveTowardsRoutine(platform::Vector3 velocity, float time,
                                             std::function<void(Person*)> onFinish) {
    auto* mover = AutoMove();
    if (mover != nullptr) {
        if (!mover->Enabled())
            mover->SetEnabled(true);
        mover->SetInputVelocity(velocity);
    }
    const float start = platform::Time::time();
    while (start + time > platform::Time::time())
        co_await platform::NextFrame{};
    // The mover is looked up again because it may have gone during the wait. The velocity must be
    // zeroed here, as the mover was given a velocity and no duration. onFinish runs even without a
    // mover, unlike in MoveByTimeRoutine.
    if (auto* m = AutoMove())
        m->SetInputVelocity(platform::Vector3::Zero());
    if (onFinish)
        onFinish(this);
}

void Person::MoveByTime(const platform::Vector3& velocity, float time,
                        std::function<void()> OnFinish) {
    StartCoroutine(MoveByTimeRoutine(velocity, time, std::move(OnFinish)));
}

platform::Routine Person::MoveByTimeRoutine(platform::Vector3 velocity, float time,
                                            std::function<void()> onFinish) {
    if (auto* mover = AutoMove())
        mover->SetInputVelocity(velocity);
    const float start = platform::Time::time();
    while (platform::Time::time() - start < time)
        co_await platform::NextFrame{};
    // onFinish depends on the mover still being there at the end; without one the movement ends
    // silently.
    if (auto* mover = AutoMove()) {
        mover->SetInputVelocity(platform::Vector3::Zero());
        if (onFinish)
            onFinish();
    }
}

void Person::ShowView(bool show) {
    if (show) {
        // Showing reaches just the renderers that hiding recorded, held weakly because parts of
        // the view may be destroyed while hidden. Clearing the list afterwards makes a second call
        // harmless.
        for (auto& renderer : _hideViews) {
            if (auto* r = renderer.Get())
                r->SetEnabled(true);
        }
        _hideViews.clear();
    } else {
        for (auto* renderer : GetGameObject()->GetComponentsInChildren<platform::Renderer>()) {
            renderer->SetEnabled(false);
            _hideViews.emplace_back(renderer);
        }
    }
}

platform::CharacterController* Person::CloneCharacterController() {
    auto* object = platform::GameObject::Create("CloneTmpPerson");
    auto* transform = object->GetTransform();
    transform->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
    transform->SetLocalScale(GetTransform()->LocalScale());
    auto* clone = object->AddComponent<platform::CharacterController>();
    // The sizes are copied unscaled because the clone's transform already has this actor's local
    // scale. Without a source controller the clone keeps its default shape. The new object is not
    // stored here, so its lifetime is the caller's concern.
    if (auto* source = physicsCollider.Get()) {
        clone->SetCenter(source->center());
        clone->SetRadius(source->radius());
        clone->SetHeight(source->height());
        clone->SetSkinWidth(source->skinWidth());
        clone->SetSlopeLimit(source->slopeLimit());
        clone->SetStepOffset(source->stepOffset());
    }
    return clone;
}

// --- state and skills -------------------------------------------------------------------------

void Person::ActiveMove(bool enable) {
    // During a skill neither starting nor stopping gets through, here and in ActiveAttack;
    // OnSkilExit restarts both once the skill is over.
    if (isInSkill)
        return;
    if (auto* mover = AutoMove())
        mover->ActiveMove(enable);
}

void Person::ActiveAttack(bool enable) {
    if (isInSkill)
        return;
    if (auto* attack = personAtk()) {
        if (enable)
            attack->StartAttack(0);
        else
            attack->StopAttack();
    }
}

bool Person::TryUseSkill(int index) {
    if (_isDie || _state == PersonState::Lock || isInSkill || IsControlled)
        return false;
    // Null before the first Init, and between ReUse and the next Init.
    auto* skills = personSkill();
    const std::uint32_t resets = SkillResets;
    if (skills == nullptr || !skills->UseSkill(index))
        return false;
    // The use killed the floor's boss (or else ended the fight): the floor's end reset the skills
    // inside it, stopping this one's exit with them. Marked running, the hero would wait for an
    // exit that never comes and stand idle on every floor after.
    if (SkillResets != resets)
        return false;
    isInSkill = true;
    return true;
}

// The state goes back to Idle only when there is an attack component, and a locked actor stays
// locked.
void Person::DisableAttack() {
    if (auto* attack = personAtk()) {
        attack->StopAttack();
        attack->SetTargetPerson(nullptr);
        SetState(PersonState::Idle);
    }
}

void Person::GotoIdle(bool isIdle, bool changeAnim) {
    // During a skill the state and the animation still change, but ActiveMove and ActiveAttack
    // return early, so movement and attack are left as they were. Leaving idle sets no state here.
    if (isIdle) {
        SetState(PersonState::Idle);
        if (changeAnim && PlayerAnim != nullptr)
            PlayerAnim->Play("Idle");
        ActiveMove(false);
        ActiveAttack(false);
    } else {
        ActiveMove(true);
        ActiveAttack(true);
    }
}

void Person::ReUse() {
    // Statuses go first, while the skills, the attribute store and the hooks that they may have
    // changed are still in place.
    RemoveAllStatus();
    if (auto* skills = personSkill()) {
        skills->Dispose();
        Component::Destroy(skills);
        _personSkill.Reset();
    }
    DisableElementRestrain = false;
    if (_personAttr != nullptr)
        _personAttr->Dispose();
    SetState(PersonState::Idle);
    IsMonster = IsPlayer = false;
    // Marks the pooled actor as dead, so that Hurt, RestoreHp and TryUseSkill refuse it until Init
    // clears the flag.
    _isDie = true;
    GhostPerson = nullptr;
    IsHide = false;
    // The controller keeps its radius: Init derives the scaled size from it and never scales it.
    if (auto* controller = physicsCollider.Get())
        controller->SetEnabled(false);
    _hpSub.Dispose();
    if (auto* attack = personAtk())
        attack->OnReuse();
    // Undoes a hide left from the last use, so that the next one does not start invisible.
    ShowView(true);
    OnNormalHurtResult.Clear();
    OnSkillHurtResult.Clear();
    // Handlers left attached would change the damage of the actor's next fight.
    for (auto* hook : {&OnNormalHurt, &OnSkillHurt, &OnDistantHurt, &OnConnectHurt, &OnHurt,
                       &OnDying, &OnHurtMiss, &OnChangeSkillDamage, &OnChangeNormalDamage})
        hook->Clear();
    OnHitEnemySkill.Clear();
    OnHpRestored.Clear();
    StopAllCoroutines();
    // The stopped coroutines no longer reach the lines that clear their own flags. Left set,
    // _isShowingHitEffect would block every later flash and isRestoreing would report a heal that
    // is not running.
    _isShowingHitEffect = false;
    isRestoreing = false;
    // A pooled actor comes back under its next name.
    _nameRead = false;
}

void Person::OnSkilingBegine() {
    SetState(PersonState::Skilling);
    Flint::FlintLog::Log("in SkilingBegine");
}

void Person::OnEnableSkillDamage() {
    Flint::FlintLog::Log("in EnableSkillDamage");
}

void Person::OnSkilingEnd() {
    SetState(PersonState::SkillPost);
    Flint::FlintLog::Log("in SkillingEnd");
}

void Person::OnSkilExit() {
    // Must come first: ActiveMove and ActiveAttack below do nothing while this is set. A locked
    // actor keeps its lock and is not set moving, and a dead one only returns to Idle, but
    // OnSkillExit fires in each case.
    isInSkill = false;
    if (_state != PersonState::Lock) {
        _state = PersonState::Idle;
        if (!_isDie) {
            ActiveMove(true);
            ActiveAttack(true);
        }
    }
    OnSkillExit.Invoke();
    Flint::FlintLog::Log("in OnStateExit");
}

// --- damage intake ----------------------------------------------------------------------------

bool Person::Rounds(float hurt) {
    // Decides whether a hit is worth showing: 0.3 rounds to 0 and stays silent, 0.7 rounds to 1
    // and is announced. The HP is still reduced by the unrounded amount.
    return platform::Math::Round(static_cast<double>(hurt)) != 0;
}

void Person::Announce(Person* owner, float hurt, int type, bool isSupport, float elementRatio) {
    Publish(PersonAttackArgs(owner, this, hurt, static_cast<DamageType>(type), isSupport,
                             elementRatio));
}

float Person::PhysicalReduced(float damage, const PersonAttribute& attacker, bool distant) const {
    // The penetration terms come from the attacker, while the reduction is computed by this
    // actor's own store.
    if (attacker.ZeroDamage)
        return 0;
    const float pen = attacker.BuffValue(201), add = attacker.BuffValue(163),
                ratio = attacker.BuffValue(203);
    return distant ? _personAttr->CalcDamageDistant(damage, pen, add, ratio)
                   : _personAttr->CalcDamage(damage, pen, add, ratio);
}

float Person::SkillReduced(float damage, const PersonAttribute& attacker) const {
    if (_personAttr == nullptr || attacker.ZeroDamage)
        return 0;
    return _personAttr->CalcSkillDamage(damage, attacker.BuffValue(202), attacker.BuffValue(164),
                                        attacker.BuffValue(204));
}

void Person::ShowHurt(Person* owner, float hurt, bool isDie, DamageType type, bool isSupport,
                      float elementRatio) {
    if (!Rounds(hurt))
        return;
    // A killing hit is announced without a flash, and a hit during a running flash does not start
    // another.
    if (ShowHitEffect && !isDie && !_isShowingHitEffect)
        StartHitFlash();
    Announce(owner, hurt, int(type), isSupport, elementRatio);
}

float Person::TakeDamage(float damage, Person* owner, bool isCritical, bool isSupport,
                         bool isPhysical) {
    return TakeNormalHit(damage, owner, isCritical, isSupport, isPhysical, false);
}

float Person::TakeDamageDistant(float damage, Person* owner, bool isCritical, bool isFireBySupport,
                                bool isPhysical) {
    return TakeNormalHit(damage, owner, isCritical, isFireBySupport, isPhysical, true);
}

float Person::TakeNormalHit(float damage, Person* owner, bool isCritical, bool isSupport,
                            bool isPhysical, bool distant) {
    // A set mask makes the hit miss without asking isMiss. OnHurtMiss is invoked as a mere notice:
    // its answer is ignored and the damage is not applied.
    if (NormalHurtMissMask >= 1 || _personAttr->isMiss(owner->PersonAttr()->HitRate)) {
        OnHurtMiss.Invoke(damage, owner);
        Publish(MessageParamFloatingInfo{this, MessageParamFloatingInfo::InfoType::AttackMiss, 0});
        return 0;
    }
    auto* attacker = owner->PersonAttr();
    if (isPhysical) {
        // Physical immunity ends the hit here, with no hook or result event. Magic immunity below
        // goes on with 0 damage, so the hooks and OnNormalHurtResult still run.
        if (IsHitLessPhysical(*owner)) {
            Announce(owner, 0, int(DamageType::HitlessPyhsical), isSupport, 0);
            return 0;
        }
        damage = PhysicalReduced(damage, *attacker, distant);
    } else if (IsHitLessMagic(*owner)) {
        Announce(owner, 0, int(DamageType::HitlessMagic), isSupport, 0);
        damage = 0;
    } else {
        damage = SkillReduced(damage, *attacker);
    }
    // The defender's hook answers first and the attacker's works on its result: 100 halved to 50
    // by the first and raised by 10 in the second gives 60. Each hook is passed the opposite
    // actor.
    damage = Through(distant ? OnDistantHurt : OnNormalHurt, damage, owner);
    damage = Through(owner->OnChangeNormalDamage, damage, this);
    bool isDie = false;
    float elementRatio = 0;
    const float hurt = Hurt(damage, owner, isDie, elementRatio);
    ShowHurt(owner, hurt, isDie, isCritical ? DamageType::Critical : DamageType::Normal, isSupport,
             elementRatio);
    // Fires before Death, so handlers see the HP already taken but the statuses still on the actor
    // and isDie() still false after a killing hit.
    OnNormalHurtResult.Invoke(isDie, hurt, owner);
    if (isDie)
        Death(owner, distant ? DeathReason::NormalDistant : DeathReason::Normal);
    return hurt;
}

// Makes no miss check, and an immune hit goes on with 0 damage so that the hooks and both result
// events still run. isDie should come in as false, since Hurt leaves it untouched when the actor
// is already dead.
float Person::TakeSkillDamage(float damage, Person* owner, bool& isDie, bool isCritical,
                              bool isSupport, bool isPhysical) {
    auto* attacker = owner->PersonAttr();
    if (isPhysical) {
        if (IsHitLessPhysical(*owner)) {
            Announce(owner, 0, int(DamageType::HitlessPyhsical), isSupport, 0);
            damage = 0;
        } else {
            damage = PhysicalReduced(damage, *attacker, false);
        }
    } else if (IsHitLessMagic(*owner)) {
        Announce(owner, 0, int(DamageType::HitlessMagic), isSupport, 0);
        damage = 0;
    } else {
        damage = SkillReduced(damage, *attacker);
    }
    // The miss popup appears only with a hook attached. A hit that immunity brought to 0 shows it
    // as well, unless the hook raises the damage again.
    if (!OnSkillHurt.Empty()) {
        damage = Through(OnSkillHurt, damage, owner);
        if (!Rounds(damage))
            Publish(
                MessageParamFloatingInfo{this, MessageParamFloatingInfo::InfoType::SkillMiss, 0});
    }
    damage = Through(owner->OnChangeSkillDamage, damage, this);
    float elementRatio = 0;
    const float hurt = Hurt(damage, owner, isDie, elementRatio);
    ShowHurt(owner, hurt, isDie, isCritical ? DamageType::SkillCritical : DamageType::Skill,
             isSupport, elementRatio);
    // The attacker is told of each skill hit, including one that removed nothing.
    owner->OnHitEnemySkill.Invoke(this, hurt);
    OnSkillHurtResult.Invoke(isDie, hurt, owner);
    if (isDie)
        Death(owner, DeathReason::Skill);
    return hurt;
}

float Person::TakeConnectDamage(float damage, Person* owner, bool /*isCritical*/, bool isSupport,
                                bool isPhysical) {
    // Here the hook runs before the immunity check, so it is invoked for blocked hits too. No
    // armour or resistance is applied, and an immune actor returns 0 without an announcement.
    damage = Through(OnConnectHurt, damage, owner);
    if (isPhysical ? IsHitLessPhysical(*owner) : IsHitLessMagic(*owner))
        return 0;
    bool isDie = false;
    float elementRatio = 0;
    const float hurt = Hurt(damage, owner, isDie, elementRatio);
    ShowHurt(owner, hurt, isDie, DamageType::Sputtering, isSupport, elementRatio);
    if (isDie)
        Death(owner, DeathReason::ConnectDamage);
    return hurt;
}

float Person::TakeRealHurt(float damage, Person* owner) {
    // Skips misses, the physical and magic immunities, the reductions and the per-kind hooks. What
    // Hurt applies still counts: HitLessMask, OnHurt, the element ratio and OnDying. It announces
    // directly, so there is no hit flash.
    bool isDie = false;
    float elementRatio = 0;
    const float hurt = Hurt(damage, owner, isDie, elementRatio);
    if (Rounds(hurt))
        Announce(owner, hurt, int(DamageType::RealHurt), false, elementRatio);
    owner->OnHitEnemySkill.Invoke(this, hurt);
    if (isDie)
        Death(owner, DeathReason::RealHurt);
    return hurt;
}

float Person::TakeRealSkillDamage(float damage, Person* owner, bool& isDie) {
    // Works like TakeRealHurt but announces nothing and also raises OnSkillHurtResult. As in
    // TakeSkillDamage, isDie should be false on entry.
    float elementRatio = 0;
    const float hurt = Hurt(damage, owner, isDie, elementRatio);
    owner->OnHitEnemySkill.Invoke(this, hurt);
    OnSkillHurtResult.Invoke(isDie, hurt, owner);
    if (isDie)
        Death(owner, DeathReason::RealSkill);
    return hurt;
}

float Person::Hurt(float damage, Person* owner, bool& isDie, float& elementRatio) {
    // A dead actor takes nothing and reports nothing new: skills counting kills read isDie.
    if (_isDie)
        return 0;
    // HP can be at zero before Death has run, for instance when SetHP was called from elsewhere.
    // Such an actor loses nothing more, but the fifth hit reports a kill, so that the entry point
    // calls Death and the actor does not linger.
    if (HP() <= 0) {
        if (++_hitCountWhenDie >= 5)
            isDie = true;
        return 0;
    }
    isDie = false;
    if (damage <= 0)
        return 0;
    // One bit of any source is enough to block the hit, before OnHurt or OnDying is asked.
    if (HitLessMask > 0)
        return 0;
    damage = Through(OnHurt, damage, owner);
    damage = ChangeDamageByElement(damage, owner, elementRatio);
    // OnDying comes last because it must judge the final damage. With 100 HP, 80 damage and a
    // ratio of 0.3 the hit is 104, so the hook is asked; an answer of 99 leaves the actor alive
    // with 1 HP.
    if (damage >= HP())
        damage = Through(OnDying, damage, owner);
    // Counts the whole hit, including the part beyond the remaining HP: 50 damage on 30 HP adds
    // 50, and 50 is also what the caller gets back.
    TotalHurt += damage;
    SetHP(HP() - damage);
    if (HP() <= 0)
        isDie = true;
    return damage;
}

float Person::ChangeDamageByElement(float damage, Person* owner, float& elementRatio) {
    // The switch is read on the actor being hit; the attacker's own setting plays no part.
    if (DisableElementRestrain) {
        elementRatio = 0;
        return damage;
    }
    const ElementType a = owner->Element();
    const ElementType t = _element;
    float r = 0;
    // The first match wins, so the super relations take precedence over the plain ones. An
    // attacker's advantage is sized by the attacker's IsElementMax, a defender's by the
    // defender's. For 200 damage, a plain advantage of 0.1 gives 220, 0.2 at max gives 240, and a
    // super defence of 0.15 gives 170.
    if (ConfigsExtensions::IsSuperAttackRestrain(a, t))
        r = owner->IsElementMax ? MAX_ATTACK_DEFEND_RESTRAIN : ATTACK_DEFEND_RESTRAIN;
    else if (ConfigsExtensions::IsSuperDefendRestrain(a, t))
        r = -(IsElementMax ? MAX_ATTACK_DEFEND_RESTRAIN : ATTACK_DEFEND_RESTRAIN);
    else if (ConfigsExtensions::IsAttackRestrain(a, t))
        r = owner->IsElementMax ? MAX_ATTACK_RESTRAIN : ATTACK_RESTRAIN;
    else if (ConfigsExtensions::IsDefendRestrain(a, t))
        r = -(IsElementMax ? MAX_ATTACK_RESTRAIN : ATTACK_RESTRAIN);
    // Passed out with its sign, so the announcement can tell a strengthened hit from a weakened
    // one.
    elementRatio = r;
    return r == 0 ? damage : damage * (1 + r);
}

bool Person::IsRestrain(const Person& owner, const Person& target) {
    const ElementType o = owner.Element();
    const ElementType t = target.Element();
    // The defend checks take the pair reversed, with target as the attacker. The result is true
    // when owner gains from its element either by hitting target or by being hit by it.
    return ConfigsExtensions::IsSuperAttackRestrain(o, t) ||
           ConfigsExtensions::IsSuperDefendRestrain(t, o) ||
           ConfigsExtensions::IsAttackRestrain(o, t) || ConfigsExtensions::IsDefendRestrain(t, o);
}

void Person::Death(Person* owner, DeathReason reason) {
    if (_isDie)
        return;
    // Set before the statuses and skills are taken down, so that code running during the clean-up
    // can already read it. The dead flag follows only after that, and the message last, so its
    // receivers see an actor that is dead and stripped of statuses.
    deathReason = reason;
    RemoveAllStatus();
    if (auto* skills = personSkill())
        skills->ResetAllSkill();
    _isDie = true;
    _hitCountWhenDie = 0;
    Publish(MessageParamDie{owner, this});
}

void Person::StartHitFlash() {
    StartCoroutine(ShowHitEffectRoutine());
}

platform::Routine Person::ShowHitEffectRoutine() {
    if (PlayerAnim == nullptr)
        co_return;
    auto* renderer =
        PlayerAnim->GetGameObject()->GetComponentInChildren<platform::SkinnedMeshRenderer>();
    if (renderer == nullptr)
        co_return;
    // The view may be destroyed during the wait below, so the renderer is held weakly across it.
    platform::WeakRef<platform::SkinnedMeshRenderer> flashed = renderer;
    // Set only after both early exits, which would otherwise leave the flag on and block later
    // flashes.
    _isShowingHitEffect = true;
    platform::MaterialPropertyBlock block;
    // The current block is read first so that properties set by others survive.
    renderer->GetPropertyBlock(block);
    block.SetFloat("_ApplyColor", 1);
    block.SetFloat("_BlendAmount", 0.8f);
    renderer->SetPropertyBlock(block);
    co_await platform::WaitForSeconds{0.2f};
    if (auto* r = flashed.Get()) {
        // Read again rather than restoring the old block, which would undo changes made by others
        // during the flash.
        r->GetPropertyBlock(block);
        block.SetFloat("_ApplyColor", 0);
        r->SetPropertyBlock(block);
    }
    _isShowingHitEffect = false;
}

// --- invulnerability --------------------------------------------------------------------------

bool Person::IsHitLessPhysical(const Person& owner) const {
    // Leaves the immunity bits that the attacker does not counter; any one left blocks the hit.
    // With HitLessPhysicalMask 6 and an attacker's mask of 2, (2 & 6) ^ 6 = 4, so the actor is
    // immune; with 6 the result is 0 and the hit lands.
    return ((owner.AntiHitLessPhysicalMask & HitLessPhysicalMask) ^ HitLessPhysicalMask) > 0;
}

bool Person::IsHitLessMagic(const Person& owner) const {
    return ((owner.AntiHitLessMagicMask & HitLessMagicMask) ^ HitLessMagicMask) > 0;
}

void Person::HitLessATime(float /*time*/) {
    AddHitLess(4);
    // Runs on the shared runner rather than on this actor, so StopAllCoroutines in ReUse does not
    // cancel the removal and leave the bit to it.
    platform::RoutineRunner::Main().StartCoroutine(RemoveHitLessLater(this));
}

// --- healing ----------------------------------------------------------------------------------

void Person::RestoreHp(float addHp, float time, Person* owner) {
    if (_isDie)
        return;
    auto* attack = personAtk();
    // A support actor sharing a player's HP passes the whole heal on, and the player's own checks
    // and popups apply. Without such a player it is healed like any other actor.
    if (attack != nullptr && attack->IsSupport()) {
        if (auto* player = BattleServices::SharedHpPlayer(*this)) {
            player->RestoreHp(addHp, time, owner);
            return;
        }
    }
    if (addHp <= 0)
        return;
    // Taken before healing because the healer's report below needs the HP from before it.
    const float h0 = HP();
    if (time > 0) {
        _corRestore = StartHealOverTime(addHp, time);
    } else {
        SetHP(h0 + addHp);
        Publish(MessageParamAddHp{this, addHp});
    }
    if (owner != nullptr && !owner->OnHpRestored.Empty()) {
        const float maxHp = _personAttr->MaxHp;
        // The healer is told the part that fits under the maximum: with 90 of 100 HP, a heal of 30
        // is reported as 10. A heal over time is reported at once, measured against the HP at its
        // start.
        owner->OnHpRestored.Invoke(this, maxHp >= h0 + addHp ? addHp : maxHp - h0);
    }
}

void Person::RestoreHpWithRestricted(float addHp, float time, Person* owner) {
    // The restriction binds this entry alone; a direct RestoreHp still heals a restricted actor.
    if (_isRestoreHpRestricted)
        return;
    RestoreHp(addHp, time, owner);
}

void Person::RestoreHp(float time) {
    if (_isDie)
        return;
    // Stops the heal in progress so that two do not add up.
    if (isRestoreing)
        StopCoroutine(_corRestore);
    // The amount is fixed at the start, so damage taken while the heal runs is not made up for.
    const float missing = _personAttr->MaxHp - HP();
    if (platform::Math::Round(static_cast<double>(missing)) == 0)
        return;
    _corRestore = StartHealOverTime(missing, time);
}

platform::Coroutine Person::StartHealOverTime(float addHp, float time) {
    return StartCoroutine(HealOverTime(addHp, time));
}

platform::Routine Person::HealOverTime(float addHp, float time) {
    isRestoreing = true;
    const float start = platform::Time::time();
    float lastPopup = start;
    float added = 0, pending = 0, shown = 0;
    while (added < addHp) {
        const float now = platform::Time::time();
        // The share due by now less what is already counted, which keeps the pace independent of
        // the frame rate: 100 HP over 4 seconds is 25 after one second, however many frames that
        // took. time must be above zero.
        const float tick = (now - start) / time * addHp - added;
        pending += tick;
        added += tick;
        // HP rises in whole points and the fraction is carried over: a pending 2.6 adds 2 and
        // keeps 0.6 for later frames. The death check sits here, before HP is written, so a heal
        // does not raise an actor that died meanwhile.
        if (pending > 1) {
            if (_isDie) {
                isRestoreing = false;
                co_return;
            }
            const float whole = std::trunc(pending);
            SetHP(HP() + whole);
            pending -= whole;
        }
        // Popups come about once a second, each with the amount gained since the last one.
        if (now - lastPopup >= 1) {
            Publish(MessageParamAddHp{this, added - shown});
            shown = added;
            lastPopup = now;
        }
        co_await platform::NextFrame{};
    }
    // A closing popup appears if none has been shown yet or the last is more than half a second
    // old. A heal ending 0.2 seconds after a popup therefore adds none.
    if (shown == 0 || platform::Time::time() - lastPopup > 0.5f)
        Publish(MessageParamAddHp{this, added - shown});
    isRestoreing = false;
}

void Person::RestrictRestoreHp(float duration) {
    // A new duration replaces the remaining one, even if shorter: with 3 seconds left, a call with
    // 1 leaves 1. The running routine picks it up because it reads _RestrictTime each frame.
    if (_isRestoreHpRestricted) {
        _RestrictTime = duration;
        return;
    }
    // The routine is what lifts the restriction, and an inactive object cannot run it, so the flag
    // must not be set there.
    if (!GetGameObject()->ActiveInHierarchy())
        return;
    _isRestoreHpRestricted = true;
    _RestrictTime = duration;
    StartCoroutine(RestrictRoutine());
}

platform::Routine Person::RestrictRoutine() {
    float last = platform::Time::time();
    // Counts down by elapsed time instead of waiting for a fixed end, so that the duration can
    // change midway. The restriction also ends when HP reaches zero.
    while (_RestrictTime > 0 && HP() > 0) {
        const float now = platform::Time::time();
        _RestrictTime -= now - last;
        last = now;
        if (_RestrictTime <= 0)
            break;
        co_await platform::NextFrame{};
    }
    _isRestoreHpRestricted = false;
}

// --- statuses: the list operations are defined with the statuses (PersonStatuses.cpp) ---------

bool Person::TryAddEffect(std::uint32_t id, const std::vector<std::any>& param) {
    return BattleServices::TryAddEffect(*this, id, param);
}

}  // namespace Orvex::Data
