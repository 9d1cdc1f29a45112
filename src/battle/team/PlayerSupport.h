// A supporter fighting beside its owner hero: spawned by the hero from the supporter's object
// template (which sets the template fields), it gets its own actor, attack driver, mover, skills
// and attribute values, keeps near its owner every frame (run, attack or stand, and where to run),
// plays its animations and effects, reports its statistics and can carry an assist supporter.
// Skills and buffs (PlayerSupportSkills.cpp) follow the supporter's record through the battle; the
// per-frame step and the placement are in PlayerSupportFollow.cpp. The melee variant replaces the
// step and the adjust point. Properties are getters; the settable ones have Set... beside them.
// The animator's "IsRun", "IsAttack" and "SkillTrig" are set by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillTeamSeams.h"
#include "data/gear/AttackType.h"
#include "data/gear/SupporterCareer.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/base/Vector3.h"
#include "platform/engine/RaycastHit.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

class AutoMoveHero;
class BuffData;
class GodWordData;
class Person;
class PersonAttack;
class PersonAttribute;
class Player;
class PlayerSupportAssiter;
class SupporterArtifactData;
class SupporterData;

// The skill bases' view of a supporter. Four of its names are PlayerSupport's public fields, so
// those are answered here through hooks of other names.
class PlayerSupportSkillView : public ISkillSupporter {
public:
    Player* AttachPlayer() const final { return SkillAttachPlayer(); }
    bool IsInAttackAnim() const final { return SkillInAttackAnim(); }
    SkillAttackType AtkType() const final { return SkillAtkType(); }
    platform::Event<bool>& InAttackState() final { return SkillAttackState(); }

protected:
    virtual Player* SkillAttachPlayer() const = 0;
    virtual bool SkillInAttackAnim() const = 0;
    virtual SkillAttackType SkillAtkType() const = 0;
    virtual platform::Event<bool>& SkillAttackState() = 0;
};

class PlayerSupport : public Flint::FlintBehaviour, public PlayerSupportSkillView {
public:
    static constexpr std::uint32_t TALENT_SKILL_START = 10570;  // lowest talent skill id
    static constexpr const char* SUPPORT_LAYER = "Support";     // its own physical layer
    using SupporterSlot =
        std::shared_ptr<platform::rx::ReactiveProperty<std::shared_ptr<SupporterData>>>;

    PlayerSupport();
    PlayerSupport(const PlayerSupport& other);  // the template fields
    ~PlayerSupport() override;
    PLATFORM_CLONABLE(PlayerSupport)

    // The hero whose HP `companion` shares: its owner's actor when it is a supporter of an owner
    // that does not stand alone, else null (BattleServices' SharedHpPlayer).
    static Person* SharedHpPlayer(const Person& companion);

    // Sets the supporter up for `owner` on member point `attachPointIndex`; `assister` is the
    // assist slot of that point (may be null).
    virtual void Init(Player* owner, std::shared_ptr<SupporterData> supportData,
                      int attachPointIndex, bool isInTower, SupporterSlot assister);
    // Puts the supporter on its member point, off deadly ground.
    virtual void InitPos();
    // The adjust point beside the owner's target, computed now; null without one.
    virtual platform::Transform* CalcAdjustPos();

    void AdjustAttachPoint(int pointIndex);
    void ChangeAttachPlayer(Player*) {}
    void SetIdle() { _isOwnerInAttack = false; }
    // The skill animation: ends when its exit message comes, or after 3 s.
    platform::Routine UseSkill() override;
    void SafeDestroy();
    void BeXray();
    void BeTransparent();
    void BeGhost();
    void InitAssistSupport();
    void AddAssiter();
    void RemoveAssiter();
    void OnAssisterChange(const std::shared_ptr<SupporterData>& assist);
    // Applied at most once at a time; a second call replaces the first.
    void SetLevelSuppressBuff(float hurtReduce, float attAddRatio);
    void RemoveLevelSuppressBuff();
    void AnimMsgOnEnterRun();
    void AnimMsgOnSupportEnterSkill();
    void AnimMsgOnSupportExitSkill();

    // Skills and buffs.
    void AddPersonSkill(Player& owner, const SupporterData& data);
    // Every container id of the skill mapped to `skillLevel`.
    static PersonSkillData::ChildSkills GetChildSkill(std::uint32_t skillId,
                                                      std::uint32_t skillLevel);
    // A data fault of one source is logged and leaves that source's buffs out.
    void CalcBuffs(PersonAttribute& personAttr);
    void CheckPassiveSkill(std::uint32_t level, std::uint32_t rank);
    void OnTalentSkillAdd(std::uint32_t addId);
    void OnTalentSkillReplace(std::uint32_t oldId, std::uint32_t newId, int index);
    void UpdateSupportLevel(std::uint32_t level);
    void OnSupportRankChange(std::uint32_t rank);
    void UpdateSupportArtifact(const std::shared_ptr<SupporterArtifactData>& data);
    void UpdateGodWord(const std::shared_ptr<GodWordData>& data);
    void SubscribeGodWord(const std::shared_ptr<GodWordData>& data,
                          platform::rx::CompositeDisposable& compSubs);

    // Following and placement.
    void CheckTooFar(float sqrDistance);
    platform::Transform* GetAdjustPos();
    bool IsReachedAdjustPoint();

    Person* person() const { return _person.Get(); }
    Person* SupportPerson() const override { return _person.Get(); }
    std::uint32_t SupporterId() const override;
    bool IsEnemyInRange() const override { return _isEnemyInRange; }
    bool IsOwnerInAttack() const { return _isOwnerInAttack; }
    bool IsInSkill() const override { return _isInSkill; }
    void SetIsInSkill(bool inSkill) override { _isInSkill = inSkill; }
    bool IsMoveLocked() const override { return LockMove; }
    void SetMoveLocked(bool locked) override { LockMove = locked; }
    const std::shared_ptr<SupporterData>& CfgData() const { return _data; }
    PlayerSupportAssiter* Assiter() const { return _assiter.Get(); }
    AutoMoveHero* AutoMove() const { return _autoMove.Get(); }
    int AttachIndex() const { return _attachIndex; }
    bool EnableErrorPosCheck() const { return _enableErrorPosCheck; }
    void SetEnableErrorPosCheck(bool enable) {
        _enableErrorPosCheck = enable;
        _posErrCount = 0;
    }
    platform::Transform* MoveTarget() const { return _moveTarget.Get(); }
    platform::Transform* AdjustTarget() const { return _adjustTarget.Get(); }
    platform::GameObject* GroundEffect() const { return _groundEffect.Get(); }
    bool IsStandAlone() const { return _isStandAlone; }
    Config::SupporterCareer GetCareer() const { return Career; }
    Config::AttackType GetAtkType() const { return AtkType; }
    int PosErrCount() const { return _posErrCount; }

    const platform::OperationTable* Operations() const override;

    // Template fields (set by the supporter's object template).
    std::string EFFECT_DIR = "Client/Characters/Support/Effect/";
    float ATTACH_DISTANCE = 5;  // follow distance to the owner
    float _AttackDistance = 2;  // the attack driver's reach
    float _StopDistance = 3;    // stop and attack this near the target; adjust point radius
    std::string _SkillEffect;   // at the skill animation's damage moment
    bool _playSkillOutOfParent = false;  // that effect at the supporter's position, unparented
    std::string _AttackEffect;           // when a normal attack is enabled
    std::vector<std::string> _AttackEffectWithIndex;  // per attack animation index
    platform::ui::ChildRef<platform::Transform> LeftHandBone, RightHandBone;

    bool UseSelfAttackTarget = false;  // walk to its own target, not beside the owner's
    platform::WeakRef<platform::Transform> FixedMoveTarget;  // when set, only run there
    platform::Event<bool> InAttackState;     // its driver selected (true) or freed (false) a target
    bool IsInAttackAnim = false;             // the step put it into its attack animation
    platform::WeakRef<Player> AttachPlayer;  // the owner
    platform::WeakRef<PlayerSupport> AttachSupport;  // credited with this one's statistics
    bool LockMove = false;                           // the step does nothing

protected:
    void Update() override;
    void OnDestroy() override;
    Player* SkillAttachPlayer() const override;
    bool SkillInAttackAnim() const override { return IsInAttackAnim; }
    SkillAttackType SkillAtkType() const override;
    platform::Event<bool>& SkillAttackState() override { return InAttackState; }

    // What one step reads, for the base's and the melee's steps.
    struct StepView {
        Player* owner = nullptr;
        Person* ownerActor = nullptr;
        Person* self = nullptr;
        PersonAttack* attack = nullptr;
        platform::Vector3 position, ownerPosition;
        float D2 = 0;  // squared distance to the owner
        bool animatorOn = false;
    };
    // False when the step does nothing this frame; else clears the frame's animation marks.
    bool BeginStep(StepView& view, bool waitForOwnerRun);
    // The dot of (self - owner) and (member point - owner), and whether the supporter on the
    // previous member point stands further from the owner.
    float AttachDot(const StepView& view) const;
    bool IsBehind(const StepView& view) const;
    // The step's three outcomes.
    void Stop();
    void Run();
    void Attack();
    // Standing on its adjust point with nothing in reach yet, the supporter stands: a run there
    // goes nowhere, and the stuck check would put it back.
    void StandIfArrived();
    bool AnimatorEnabled() const;
    void SetAnimBool(const char* name, bool value);
    // The adjust point's object, made on first use.
    platform::Transform* AdjustObject();
    // Puts the adjust point `reach` from the owner's target, on the owner's side turned by `turn`
    // degrees (pulled in by ground); null without a target.
    platform::Transform* PlaceAdjustPoint(float turn, float reach);
    // Where a ray from `from` along `direction` meets the "Ground" layer within `length`, else the
    // end of the ray.
    static platform::Vector3 GroundPointOnRay(const platform::Vector3& from,
                                              const platform::Vector3& direction, float length);
    // The owner's current attack target, null without one (or with one already dead: a dead
    // monster goes back to the pool far off the map, and an adjust point beside it is unreachable).
    Person* OwnerTarget() const;
    // Where a run goes: `goal`, or a side-step past a team mate that holds this supporter fast.
    platform::Transform* RunTarget(platform::Transform* goal);
    // The side-step's point beside the touching team mate, on a side with room for this one's
    // controller; null when no mate touches it or neither side has room.
    platform::Transform* PlaceDetour();
    // Ground under `at` that is not only deadly.
    bool StandsOn(const platform::Vector3& at);

    bool _isInRunAnim = false;
    platform::WeakRef<AutoMoveHero> _autoMove;
    platform::WeakRef<PersonAttack> _personAtk;
    platform::WeakRef<Person> _person;
    platform::WeakRef<platform::Animator> playerAnim;
    bool _isOwnerInAttack = false;
    bool _isEnemyInRange = false;
    bool _isInSkill = false;
    platform::WeakRef<platform::Transform> _moveTarget;
    platform::WeakRef<platform::Transform> _attackTarget;  // never used
    std::shared_ptr<SupporterData> _data;
    Config::SupporterCareer Career = Config::SupporterCareer::Warrior;
    Config::AttackType AtkType = Config::AttackType::Physical;
    SupporterSlot _assistData;
    platform::WeakRef<PlayerSupportAssiter> _assiter;
    platform::WeakRef<platform::Transform> _attachPos;
    int _attachIndex = 0;
    bool _isInTower = false;
    platform::WeakRef<platform::GameObject> _groundEffect;
    bool _ringPooled = false;  // the ring came from the pool (else it goes with the supporter)
    platform::rx::CompositeDisposable _attachSubs;
    platform::rx::CompositeDisposable _supporterGodWordComp;
    platform::rx::Disposable _subArtifact;
    std::array<platform::RaycastHit, 5> _hitInfo{};
    bool _isStandAlone = false;
    bool _isLastStateAttack = false;
    bool _isMoveError = false;
    bool _enableErrorPosCheck = true;
    platform::Vector3 _lastCheckPos;
    int _posErrCount = 0;
    float _lastCheckTime = 0;
    platform::WeakRef<platform::Transform> _adjustTarget;
    platform::WeakRef<platform::Transform> _detour;  // the side-step's point, made on first use
    bool _isDetouring = false;
    bool _detourFailed = false;  // the last side-step stuck: the next one tries the other side
    float _detourStart = 0;
    float _replanUntil = 0;  // searching without path smoothing until then (0: not)
    platform::Vector3 _calcTargetPos;
    float _calcTargetTime = 0;
    bool _isLevelSupressAdd = false;
    float _hurtReduce = 0, _attAddRatio = 0;

private:
    // Handlers on the owner, the actor, the driver and the mover, removed with them.
    struct Tokens {
        platform::SubscriptionToken ownerDie = 0, ownerRespawn = 0, ownerAttacking = 0,
                                    selected = 0, freed = 0, enable = 0, begin = 0, errCheck = 0,
                                    normalHurt = 0, skillHurt = 0, normalHit = 0, skillHit = 0,
                                    restored = 0;
    };

    void OnOwnerDie();
    void OnOwnerRespawn() { InitPos(); }
    void OnPlayerIntoAttack(Person* target);
    void OnAttackTargetSelect(Person* target);
    void OnAttackTargetFree();
    void OnEnableAttack(int index);
    void OnAttackBegine(int index);
    void OnMoveErrProc();
    void WireAttack(Player& owner);
    void WireMover(Player& owner);
    void AddGroundRing(std::int32_t quality);
    void RegBattleInfoCallback();
    void UnRegBattleInfoCallback();
    void UnwireOwner();
    void AssiterCalcBuff();
    // The one credited with this supporter's statistics.
    PlayerSupport& Credited();
    // The skill list of Init: slots 0 to 8.
    std::shared_ptr<SkillList> BuildSkills(const SupporterData& data);
    void WatchRecord(const SupporterData& data);
    void WatchArtifactLevel(const std::shared_ptr<SupporterArtifactData>& artifact);
    void ChangeSkill(std::uint32_t id, std::int32_t level, int slot,
                     std::optional<PersonSkillData::ChildSkills> child);
    // The owner's buff map for this supporter (tower or not); data faults logged.
    void AddOwnBuffs(std::vector<BuffData>& list);

    Tokens _tokens;
    platform::rx::CompositeDisposable _lifeSubs;  // broker and record watches of its lifetime
    platform::WeakRef<PersonAttribute> _attr;
    bool _destroyed = false;
};

}  // namespace Orvex::Data
