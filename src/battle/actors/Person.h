// The actor component of every fighter: action state, element, HP and its events, collision size,
// the invulnerability masks, the damage and healing hooks, the six damage entry points, healing and
// death, and the sibling components that do the rest.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/skills/PersonSkill.h"
#include "battle/statuses/StatusBase.h"
#include "data/gear/ElementType.h"
#include "data/idle/MonsterRacial.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/base/Hook.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class Animator;
class CharacterController;
class Renderer;
class RVOController;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class AutoMoveHero;
enum class DamageType : std::int32_t;
class BuffData;
class PersonAnimator;
class PersonAttack;
class PersonAttribute;
class PersonEffect;

class Person final : public Flint::FlintBehaviour {
public:
    enum class PersonState : std::int32_t {
        Idle = 0,
        Moveing = 1,
        Attacking = 2,
        SkillPre = 3,
        Skilling = 4,
        SkillPost = 5,
        Lock = 6
    };
    enum class DeathReason : std::int32_t {
        alive = 0,
        Status601 = 1,
        ErrCheck = 2,
        NormalDistant = 3,
        Normal = 4,
        RealSkill = 5,
        Skill = 6,
        ConnectDamage = 7,
        RealHurt = 8,
        ServerHpChange = 9,
        TeacherMap = 10,
        DeathTrig = 11
    };
    // (damage, the other actor) -> new damage; of several handlers the last one's answer counts.
    using ChangeDamage = platform::Hook<float(float, Person*)>;

    static constexpr float ATTACK_RESTRAIN = 0.1f;
    static constexpr float MAX_ATTACK_RESTRAIN = 0.2f;
    static constexpr float ATTACK_DEFEND_RESTRAIN = 0.15f;
    static constexpr float MAX_ATTACK_DEFEND_RESTRAIN = 0.3f;

    Person();
    ~Person() override;

    // True while the actor's object is being destroyed (its statuses end then).
    bool IsBeingDestroyed() const {
        return IsDestroying() || Dying() || GetGameObject()->IsDestroying();
    }
    PersonState state() const { return _state; }
    void SetState(PersonState state);  // ignored while locked
    void UnlockState(PersonState state) { _state = state; }
    Config::ElementType Element() const { return _element; }
    void SetElement(Config::ElementType element) { _element = element; }
    const std::string& Name();
    float HP() const { return hp; }
    void SetHP(float value);
    bool isDie() const { return _isDie; }
    // While a hit's flash shows on the body.
    bool IsShowingHitEffect() const { return _isShowingHitEffect; }
    void SetIsDie(bool dead) { _isDie = dead; }
    PersonAttribute* PersonAttr() const { return _personAttr; }
    void SetPersonAttr(PersonAttribute* attr) { _personAttr = attr; }
    PersonSkill* personSkill() const { return _personSkill.Get(); }
    platform::CharacterController* characterController() const { return physicsCollider.Get(); }
    platform::RVOController* rvoController() const { return rvoCollider.Get(); }
    float ViewScale() const { return _viewScale; }
    PersonAttack* personAtk();
    AutoMoveHero* AutoMove();
    PersonAnimator* personAnimator() const { return _personAnimator.get(); }
    PersonEffect* personEffect() const { return _personEffect.get(); }

    // Monster form: initialises the sibling attribute (added when missing) from the list first.
    // `Skills` (null: none) becomes the skill set's list of slots in both forms.
    void Init(const std::vector<BuffData>* buffs, std::shared_ptr<SkillList> Skills,
              const platform::rx::Observable<std::uint32_t>& level, float viewScale, float gHpAdd,
              float gAttackAdd, float gSkillAdd, std::int32_t antiControl,
              Config::ElementType elementType, MonsterRacial racial);
    // General form.
    void Init(PersonAttribute* personAttr, std::shared_ptr<SkillList> Skills, bool autoUseSkill,
              bool showSkillRangle, bool showSkillCast, float viewScale,
              Config::ElementType elementType);

    void SetPhysicalLayer(const std::string& layer);
    void InitPhysicalLayer(const std::string& layer);
    void ResetPhysicalLayer();
    const std::string& PhysicalLayerName() const { return _physicalLayerName; }
    void MoveTowardsTarget(platform::Transform* target, float miniDis, float time,
                           std::function<void(Person*)> OnFinish);
    void MoveByTime(const platform::Vector3& velocity, float time, std::function<void()> OnFinish);
    void ShowView(bool show);
    platform::CharacterController* CloneCharacterController();
    void ActiveMove(bool enable);
    void ActiveAttack(bool enable);
    bool TryUseSkill(int index);
    void DisableAttack();
    void GotoIdle(bool isIdle, bool changeAnim);
    void ReUse();
    void OnSkilingBegine();
    void OnEnableSkillDamage();
    void OnSkilingEnd();
    void OnSkilExit();
    void OnMaxHpChange(float previous, float current);

    // Damage intake; each returns the HP removed.
    float TakeDamage(float damage, Person* owner, bool isCritical, bool isSupport, bool isPhysical);
    float TakeDamageDistant(float damage, Person* owner, bool isCritical, bool isFireBySupport,
                            bool isPhysical);
    float TakeSkillDamage(float damage, Person* owner, bool& isDie, bool isCritical, bool isSupport,
                          bool isPhysical);
    float TakeConnectDamage(float damage, Person* owner, bool isCritical, bool isSupport,
                            bool isPhysical);
    float TakeRealHurt(float damage, Person* owner);
    float TakeRealSkillDamage(float damage, Person* owner, bool& isDie);
    float Hurt(float damage, Person* owner, bool& isDie, float& elementRatio);
    float ChangeDamageByElement(float damage, Person* owner, float& elementRatio);
    static bool IsRestrain(const Person& owner, const Person& target);
    // Does nothing for an actor that is already dead.
    void Death(Person* owner, DeathReason reason);

    // Invulnerability.
    void AddHitLess(std::int32_t mask) { HitLessMask |= mask; }
    void RemoveHitless(std::int32_t mask) { RemoveBits(HitLessMask, mask); }
    void AddHitLessNormal(std::int32_t mask) { NormalHurtMissMask |= mask; }
    void RemoveHitlessNormal(std::int32_t mask) { RemoveBits(NormalHurtMissMask, mask); }
    void AddHitLessPhysical(std::int32_t mask) { HitLessPhysicalMask |= mask; }
    void RemoveHitlessPhysical(std::int32_t mask) { RemoveBits(HitLessPhysicalMask, mask); }
    void AddHitLessMagic(std::int32_t mask) { HitLessMagicMask |= mask; }
    void RemoveHitlessMagic(std::int32_t mask) { RemoveBits(HitLessMagicMask, mask); }
    void AddAgainstHitLessPhysical(std::int32_t mask) { AntiHitLessPhysicalMask |= mask; }
    void RemoveAgainstHitlessPhysical(std::int32_t mask) {
        RemoveBits(AntiHitLessPhysicalMask, mask);
    }
    void AddAgainstHitLessMagic(std::int32_t mask) { AntiHitLessMagicMask |= mask; }
    void RemoveAgainstHitlessMagic(std::int32_t mask) { RemoveBits(AntiHitLessMagicMask, mask); }
    bool IsHitLessPhysical(const Person& owner) const;
    bool IsHitLessMagic(const Person& owner) const;
    // Full invulnerability (bit 4) for 2 seconds of game time; `time` is not used.
    void HitLessATime(float time);

    // Healing.
    void RestoreHp(float addHp, float time, Person* owner);
    void RestoreHpWithRestricted(float addHp, float time, Person* owner);
    void RestoreHp(float time);
    void RestrictRestoreHp(float duration);
    bool IsRestoreHpRestricted() const { return _isRestoreHpRestricted; }
    bool IsRestoreing() const { return isRestoreing; }

    // Statuses. The actor owns them and each ends only through its Destroy; the list operations are
    // defined with the statuses (PersonStatuses.cpp).
    // Admits status key `id` with its positional parameters (through BattleServices).
    bool TryAddEffect(std::uint32_t id, const std::vector<std::any>& param);
    // Lists an admitted status.
    void AddStatus(std::shared_ptr<StatusBase> status);
    // Announces the removal and takes the status off the list; called by StatusBase::Destroy.
    void RemoveStatus(StatusBase* status);
    // The look-ups by class: a status matches when it is of class T or derived from it. An actor
    // carries at most one match; with more, the first in list order counts and one error names the
    // actor and the class.
    template <class T>
    T* GetStatus() const {
        T* found = nullptr;
        for (const auto& status : _allStatus) {
            if (auto* match = dynamic_cast<T*>(status.get())) {
                if (found != nullptr) {
                    ReportSecondStatus(typeid(T));
                    break;
                }
                found = match;
            }
        }
        return found;
    }
    // Destroys the status of class T, if any.
    template <class T>
    void DestroyStatus() {
        if (T* status = GetStatus<T>()) {
            const auto keep = status->shared_from_this();
            keep->Destroy();
        }
    }
    template <class T>
    bool IsStatusAdded() const {
        return GetStatus<T>() != nullptr;
    }
    // Ends every status and effect on the actor.
    void RemoveAllStatus();
    // The statuses on the actor, in admission order.
    const std::vector<std::shared_ptr<StatusBase>>& AllStatus() const { return _allStatus; }
    std::size_t StatusCount() const { return _allStatus.size(); }

    bool IsElementMax = false;
    bool DisableElementRestrain = false;
    platform::Event<> OnSkillExit;
    ChangeDamage OnNormalHurt, OnSkillHurt, OnDistantHurt, OnConnectHurt, OnHurt, OnDying,
        OnHurtMiss;
    platform::Event<Person*, float> OnHitEnemySkill;
    ChangeDamage OnChangeSkillDamage, OnChangeNormalDamage;
    platform::Event<Person*, float> OnHpRestored;
    platform::Animator* PlayerAnim = nullptr;
    platform::Transform* ViewRootBone = nullptr;
    bool ShowHitEffect = false;
    platform::Event<bool, float, Person*> OnNormalHurtResult, OnSkillHurtResult;
    platform::rx::ReactiveProperty<float> ReactiveHp;
    bool IsShowHpWhenSelected = false;
    bool PlaySoundEnable = false;
    float TotalHurt = 0;
    DeathReason deathReason = DeathReason::alive;
    float PhysicsRadius = 0, PhysicsHeight = 0;
    std::int32_t HitLessMask = 0, NormalHurtMissMask = 0, HitLessPhysicalMask = 0,
                 AntiHitLessPhysicalMask = 0, HitLessMagicMask = 0, AntiHitLessMagicMask = 0;
    bool IsHide = false;
    bool isInSkill = false;
    // Counts the resets of the skills (`PersonSkill::ResetAllSkill`), so that a use whose own hit
    // ends the fight, which resets them inside the use, is not marked running after it.
    std::uint32_t SkillResets = 0;
    bool IsControlled = false;
    MonsterRacial Racial = MonsterRacial::None;
    bool IsMonster = false, IsPlayer = false;
    Person* GhostPerson = nullptr;
    MonsterRacial AttackRacial = MonsterRacial::None;

protected:
    void OnDestroy() override;

private:
    static void RemoveBits(std::int32_t& field, std::int32_t mask) {
        if ((field & mask) < 1)
            return;
        field ^= mask;
    }
    static bool Rounds(float hurt);
    // The error of a look-up that found two statuses of one class.
    void ReportSecondStatus(const std::type_info& type) const;
    // The attacker's armour or resistance terms on this actor's store; none for a zero-damage one.
    float PhysicalReduced(float damage, const PersonAttribute& attacker, bool distant) const;
    float SkillReduced(float damage, const PersonAttribute& attacker) const;
    // The hit flash and the damage announcement of a hit that rounds to something.
    void ShowHurt(Person* owner, float hurt, bool isDie, DamageType type, bool isSupport,
                  float elementRatio);
    // The melee and the ranged normal hit, which differ in their reduction, hook and death reason.
    float TakeNormalHit(float damage, Person* owner, bool isCritical, bool isSupport,
                        bool isPhysical, bool distant);
    void Announce(Person* owner, float hurt, int type, bool isSupport, float elementRatio);
    void StartHitFlash();
    platform::Coroutine StartHealOverTime(float addHp, float time);
    platform::Routine ShowHitEffectRoutine();
    platform::Routine HealOverTime(float addHp, float time);
    platform::Routine RestrictRoutine();
    platform::Routine MoveTowardsRoutine(platform::Vector3 velocity, float time,
                                         std::function<void(Person*)> onFinish);
    platform::Routine MoveByTimeRoutine(platform::Vector3 velocity, float time,
                                        std::function<void()> onFinish);

    PersonState _state = PersonState::Idle;
    Config::ElementType _element = Config::ElementType::None;
    platform::WeakRef<platform::CharacterController> physicsCollider;
    platform::WeakRef<platform::RVOController> rvoCollider;
    PersonAttribute* _personAttr = nullptr;
    platform::WeakRef<PersonSkill> _personSkill;
    std::string _name;
    bool _nameRead = false;
    float hp = 0;
    std::string _physicalLayerName = "Player";
    bool _isDie = true;
    std::int32_t _hitCountWhenDie = 0;
    platform::WeakRef<PersonAttack> _personAtk;
    platform::WeakRef<AutoMoveHero> _autoMove;
    std::unique_ptr<PersonAnimator> _personAnimator;
    std::unique_ptr<PersonEffect> _personEffect;
    float _viewScale = 1;
    platform::rx::Disposable _hpSub;
    bool _isShowingHitEffect = false;
    bool _isRestoreHpRestricted = false;
    float _RestrictTime = 0;
    bool isRestoreing = false;
    platform::Coroutine _corRestore;
    std::vector<platform::WeakRef<platform::Renderer>> _hideViews;
    std::vector<std::shared_ptr<StatusBase>> _allStatus;
};

}  // namespace Orvex::Data
