// A monster in battle: the component that turns a pooled monster object (with its Person) into a
// fighting enemy. A generator sets type, moveRule and GroupId and hands it to
// MonsterManager::MonsterInitData, which builds buffs, skills and level and calls Init: the monster
// then sleeps, wakes when its target comes within its attack range + 1 (or its room wakes), is
// activated with its group once awake and within DiscoverDis, chases and attacks the controlled
// hero, may enrage, and on death reports to the manager, which returns it to the hidden pool, where
// ReUse takes away everything Init added.
//
// The attack driver, mover and actor hold hooks a template copy could not carry: Init adds the
// first two to each instance (ReUse removes them) and the actor once. The object template gives the
// rest: an animator in the children with "Attack", "Idle", "Run" and the trigger "SkillTrig", the
// child "view" that carries the visual scale, the AttackDisPos marker, a Seeker, a GraphUpdateArea,
// optionally an avoidance agent, a normal-attack presenter and a skinned body renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/BattleRoster.h"
#include "battle/skills/PersonSkillData.h"
#include "data/idle/MonsterType.h"
#include "framework/FlintBehaviour.h"
#include "framework/IResetPoolObj.h"
#include "platform/base/Event.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace Orvex::Config {
class OneMonsterProperty;
}
namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class AutoMoveHero;
class BuffData;
class GraphUpdateArea;
class IMonsterMove;
class IMonsterNormalAttack;
class Person;
class PersonAttack;
struct MessageParamDie;

class Monster final : public Flint::FlintBehaviour, public Flint::IResetPoolObj {
public:
    using MonsterType = RosterMonster::MonsterType;
    enum class MoveRule : std::int32_t { near = 0, farest = 1, runAway = 2, moveOften = 3 };
    using Node = platform::ui::ChildRef<platform::Transform>;

    Monster();
    Monster(const Monster& other);  // the template's values
    ~Monster() override;
    PLATFORM_CLONABLE(Monster)

    int GroupId() const { return _groupId; }
    void SetGroupId(int id) { _groupId = id; }
    std::uint32_t Rank() const { return _rank; }

    // Makes the pooled object a sleeping monster; an error on the way is logged ("Init monster
    // Err:") and ends it.
    void Init(const std::vector<BuffData>& buffs, std::shared_ptr<SkillList> skills,
              std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>> level,
              std::uint32_t rank, const Config::OneMonsterProperty& property, float hpGolbal,
              float atkGolbal, float skillGolbal, float armorRatio, float resistRatio);
    // Wakes a sleeping monster once the battle has started (its skills start casting); an awake
    // one stays as it is.
    void AwakeMonster();
    // Once: the mover on, the group activated, the chase after the controlled hero.
    void ActiveMonster();
    void GotoLock(bool isLock);
    // Ends the rage routine, when one runs.
    void StopRage() { StopCoroutine(RageCor); }
    // The supporter-type skill animation; ends on AnimMsgOnSupportExitSkill or after 3 s.
    platform::Routine UseSupportSkill();
    void AnimMsgOnSupportExitSkill() { _isInSkill = false; }
    // Applied again: the previous values go first.
    void SetLevelSuppressBuff(float hurtReduce, float attAddRatio, float miss);
    void RemoveLevelSuppressBuff();
    void ReUse() override;
    // Puts `node` and the recorded descendants below it on the layer "Monster" / "Invisiable".
    void BeVisiable(platform::Transform* node);
    void BeInvisiable(platform::Transform* node);
    // The AttackDisPos marker's distance from the monster, times the view's scale.
    float AttackRange() const;
    platform::Transform* FindRootBone() const;

    Person* person();
    PersonAttack* PesonAtk() const { return _personAtk.Get(); }
    AutoMoveHero* AutoMove() const { return _autoMove.Get(); }
    platform::Animator* PlayAnim() const { return playAnim.Get(); }
    GraphUpdateArea* Guo() const { return guo.Get(); }
    IMonsterMove* MoveRuleObject() const { return _iMoveRule.get(); }
    bool isAcitive() const { return _isAcitive; }
    bool IsInSkill() const { return _isInSkill; }
    bool IsLevelSupressAdd() const { return _isLevelSupressAdd; }
    bool IsSpecialAttack() const { return _isSpecialAttack; }
    void SetSpecialAttack(bool special) { _isSpecialAttack = special; }

    const platform::OperationTable* Operations() const override;

    // Template values.
    float DiscoverDis = 10;
    Node AttackDisPos;
    Node WeaponHolder, LeftHand, RightHand, Neck, Body;
    std::string EffectSkill3003, EffectSkill3003Cast, EffectSkill3003Weapon, EffectSkill3003Hand,
        EffectSkill3040Weapon, EffectSkill3040Body, EffectSkill3040Hand;
    float MoveSpeed = 3;
    bool DisableElementRestrain = false;

    // Set by the generator (or the template).
    MonsterType type = MonsterType::normal;
    MoveRule moveRule = MoveRule::near;

    Config::MonsterType CfgType = Config::MonsterType::Normal;  // the row's, at Init
    platform::Event<> OnReuse;
    bool sleep = true;
    float ArmorRatio = 1;
    float ResistRatio = 1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Hooks {
        platform::SubscriptionToken normalHurt = 0, skillHurt = 0, hitNormal = 0, hitSkill = 0;
    };

    void InitSteps(const std::vector<BuffData>& buffs, std::shared_ptr<SkillList> skills,
                   std::uint32_t rank, const Config::OneMonsterProperty& property, float hpGolbal,
                   float atkGolbal, float skillGolbal, float armorRatio, float resistRatio);
    void WireAttack();
    void WireMover();
    void ChooseMoveRule();
    void InitGraphArea();
    void SetLayer(platform::Transform* node, const char* layer);

    void OnAttackTargetSelect(Person* target);
    void OnAttackTargetFree();
    void OnStopAttack();
    void OnAttackBegine(int index);
    void OnHurtSound(bool isDie, Person* attacker);
    void LocomotionAnimation(const platform::Vector3& moving);
    void OnMoveErrProc();
    void OnDie(const MessageParamDie& e);
    void OnHurtOther(float damage);
    void UnRegStatistics();

    platform::Routine PlayerCheck();
    platform::Routine AttackLoop();
    platform::Routine FallCheck();
    platform::Routine Rage();

    int _groupId = 0;
    std::uint32_t _rank = 0;
    platform::WeakRef<Person> _person;
    IMonsterNormalAttack* _iMonsterNormalAtt = nullptr;
    platform::WeakRef<PersonAttack> _personAtk;
    platform::WeakRef<AutoMoveHero> _autoMove;
    platform::WeakRef<platform::Animator> playAnim;
    platform::WeakRef<platform::Transform> _view;
    platform::WeakRef<GraphUpdateArea> guo;
    bool _isAcitive = false;
    std::unique_ptr<IMonsterMove> _iMoveRule;
    float _rageTime = 0;
    std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>> _level;
    platform::rx::Disposable IDie;
    // The runaway takes the death over from the monster's own handling.
    friend class MonsterHunter1;
    std::vector<platform::WeakRef<platform::Transform>> _allChild;  // every descendant, at Awake
    platform::Coroutine _errCheck;
    platform::Coroutine _playerCheck;
    float localScale = 1;
    platform::Coroutine _AttackCor;
    bool _isSpecialAttack = false;
    platform::Coroutine RageCor;
    bool _isInSkill = false;
    bool _isLevelSupressAdd = false;
    float _hurtReduce = 0, _miss = 0, _attAddRatio = 0;
    Hooks _hooks;
};

}  // namespace Orvex::Data
