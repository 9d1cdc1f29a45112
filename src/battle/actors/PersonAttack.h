// The normal-attack driver of a fighter: each frame it picks a target for its side, tests the reach,
// turns towards the target and tells its owner to attack or approach; on the attack clip's messages
// it lands the melee hit (critical, spread, splash, life steal) or fires the projectile.
#pragma once

#include <cstdint>
#include <vector>

#include "data/gear/AttackType.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/base/Hook.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class Person;
struct RosterPlayer;

class PersonAttack final : public Flint::FlintBehaviour {
public:
    enum class TargetType : std::int32_t {
        monster = 0,
        player = 1,
        vsPlayer = 2,
        playerAndSupport = 3,
        vsPlayerAndSupport = 4
    };
    // (target, the formulas' decision) -> the decision to use.
    using BoolAction = platform::Hook<bool(Person*, bool)>;

    PersonAttack();
    ~PersonAttack() override;

    bool IsStartAttack() const { return startAttack; }
    Person* TargetPerson() const { return _target.Get(); }
    void SetTargetPerson(Person* target);
    platform::Transform* IgnoreTarget() const { return _ignoreTarget.Get(); }
    void SetIgnoreTarget(platform::Transform* target) { _ignoreTarget = target; }
    Person* AttachPerson();
    bool IsSupport() const { return _isSupport; }
    void SetIsSupport(bool isSupport) { _isSupport = isSupport; }
    std::int32_t UnCritcalCount() const { return _unCritcalCount; }

    void Init();
    void OnReuse();
    void StartAttack(float timeScale);
    void StopAttack();
    void CheckAttack();
    bool IsInAttackRange(Person* target);
    bool IsEnemyInAttackRange() { return IsInAttackRange(TargetPerson()); }
    // Reuses the driver's own list: use it before the next query.
    const std::vector<Person*>* GetEnemyInConAttackRange(Person* center);
    Person* GetTargetMonster();
    Person* GetTargetPlayer();
    Person* GetTargetVsPlayer();
    Person* GetTargetPlayerAndSupport();
    Person* GetTargetVsPlayerAndSupport();
    Person* GetPlayerAndSupport(const RosterPlayer* player);
    int SortByPos(Person* a, Person* b);
    void Turn(const platform::Vector3& targetDir);
    std::vector<Person*> GetEnemy();
    std::vector<Person*> GetFriends();
    bool IsCritcal(Person* target);
    void StopAllEnemy();
    void StartAllEnemy();
    void DisableAllEnemyAtt();
    void EnableAllEnemyAtt();

    void AnimMsgAttackBegine(int animIndex);
    void AnimMsgEnableDamage(int animIndex);
    void AnimMsgEnableDistantAttack(int attIndex);
    void AnimMsgEnableAttachDamage(int animIndex);
    void AnimMsgAttackChance(float attChance);
    void AnimMsgAttackFinish(int index);

    const platform::OperationTable* Operations() const override;

    bool debug = false;
    TargetType targetType = TargetType::monster;
    float AttackDis = 2;
    float AttackConnect = 5;
    bool UseAnimSpeed = false;
    float AttackAnimBaseTime = 0;
    platform::rx::ReactiveProperty<std::int32_t> AttackCount;
    platform::Event<Person*> OnAttackTargetSelected;
    platform::Event<> OnAttackTargetFree;
    platform::Event<int> OnAttackEnable;
    platform::Event<int> OnAttackAnimFinish;
    platform::Event<int> OnAttackAnimBegine;
    platform::Event<float> OnAttackChance;
    platform::Event<int> OnAttackAttachEnable;
    platform::Event<> OnStopAttack;
    platform::Event<Person*, float> OnHitEnemyNormal;
    BoolAction OnCalcCritcal;
    bool CanTurnWhenTargetSelect = true;
    Config::AttackType AtkType = Config::AttackType::Physical;
    platform::Animator* AttackAnim = nullptr;
    Person* FixedTargetPerson = nullptr;

protected:
    void Update() override;

private:
    platform::Routine BindAttackSpeed();
    bool SameSide(Person* person) const;

    bool startAttack = true;
    platform::WeakRef<Person> _target;
    platform::WeakRef<platform::Transform> _ignoreTarget;
    platform::WeakRef<Person> _attachPerson;
    bool _isSupport = false;
    platform::rx::Disposable _subAtk;
    std::vector<Person*> _conAttackRangePersons;
    std::vector<Person*> _alive;    // per-frame scratch of the team choice
    std::vector<Person*> _inRange;  // per-frame scratch of the monster choice
    std::int32_t _unCritcalCount = 1;
    float _errCheckTime = 0;
    // The last facing Turn worked out, by the bits of its direction and up: a fighter standing at
    // its target asks for the same one each frame, and the quaternion round trip is not cheap.
    struct Facing {
        float key[6] = {};
        float yaw = 0;
        bool known = false;
    } _facing;
    // The last turn's ask (direction, local and parent rotation, step) when it changed nothing.
    struct Settled {
        float key[12] = {};
        bool known = false;
    } _settled;
};

}  // namespace Orvex::Data
