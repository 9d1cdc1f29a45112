// The hero in battle: built from one player model (InitData), it owns the hero's actor, attribute
// store, attack driver, mover and model builder; it turns the attack driver's and the mover's events
// into the hero's states, animations and sounds, speeds the hero up and heals it when a wave is
// cleared, dies and respawns, follows buffs, artifact and fashion, and feeds the battle statistics.
// The creator sets InitData and the flags, then calls Init; StartRun starts the fighting.
// Its team (PlayerTeam.cpp): the supporters of the player's line-up, spawned and replaced as the
// line-up changes, with the shared element, member points, shared maximum HP and leader skills
// recomputed after each change; the assist supporter; following a captain as a team member. The
// hero keeps the Supports of its roster entry (the one whose actor is its own) in step from
// StartRun on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "battle/actors/PersonAttack.h"
#include "battle/skills/PersonSkillData.h"
#include "data/gear/ElementType.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class Animator;
class WeaponTrail;
}  // namespace platform

namespace Orvex::Config {
class OneSupporter;
}

namespace Orvex::Data {

class ArtifactData;
class AutoMoveHero;
class BuffData;
class MakePlayer;
class Person;
class PersonAttribute;
class PlayerSupport;
class PlayerSupportAssiter;
class SimpleUserData;
class SupporterData;
class UserData;
class vCollectableMelee;
struct MessageParamBuffChange;
struct MessageParamDie;

class Player final : public Flint::FlintBehaviour {
public:
    static constexpr float ATTACK_DIS = 2.5f;
    // A slot of the player's line-up (UserData.Supporter1..3, AssistSupporter0..3).
    using SupporterSlot =
        std::shared_ptr<platform::rx::ReactiveProperty<std::shared_ptr<SupporterData>>>;

    Player();
    ~Player() override;

    // Builds the hero from InitData and the flags (see the source for the order).
    void Init();
    // Once per hero: the run starts (targets, skills and automatic casting from here on).
    void StartRun();
    bool IsStartRun() const { return isStarted; }
    // The skill buttons: false before the run or when the actor refuses; `onExit` is called when
    // that skill ends.
    bool TryUseSkill(int index, std::function<void()> onExit);
    void OnSkillChange(std::uint32_t ID, std::int32_t level, int index,
                       std::optional<PersonSkillData::ChildSkills> child);
    // true: locked in place, moving and attacking off; false: idle, moving and attacking on.
    void GotoLock(bool lock);
    void GotoIdle(bool isIdle);
    void RestartWhenSpawned();
    // Alive again with full HP and the weapon in hand, locked until RestartWhenSpawned.
    void ReSpawn();
    // Keeps the HP fraction across the new global HP ratio (HP cut to a whole number).
    void UpdateGlobalHpAddRation(float ratio);
    void ResetAllBuffs() {}
    void SetLevelSuppressBuff(float hurtReduce, float attAddRatio);
    void RemoveLevelSuppressBuff();
    // 6 s at PLAYER_SPEEDUP_SPEED; a second one ends the first and starts the 6 s again.
    void SpeedUp();
    void CancelSpeed();
    void DropWeapon();
    platform::GameObject* GetAGhostCopy();
    // Ends the hero and returns its object to the pool.
    void SafeDestroy();
    // Drops the statistics hooks (a ghost copy's hits are credited by the skill that made it).
    void UnRegBattleInfoCallback();

    void UpdateArtifact(const std::shared_ptr<ArtifactData>& artifact);
    void ArtifactChange(const std::shared_ptr<ArtifactData>& artifact);
    void ChangeWeaponMode(const std::shared_ptr<ArtifactData>& artifact);
    void PickUpWeapon();
    void DestroyWeapon();
    // The first supporter's element, None without supporters (or without its config row).
    Config::ElementType GetPlayerElement() const;

    // --- the team ---
    // Watches the slot (slot 0 to 3) and spawns its supporter.
    void AddSupportModle(const SupporterSlot& data, int slot);
    void SpawnOneSupport(const SupporterSlot& data, int slot) { AddSupportModle(data, slot); }
    void UpdateSupport(const std::shared_ptr<SupporterData>& data, int slot);
    // A supporter on member point `pointIndex`; null (logged) when it cannot be made.
    PlayerSupport* SpawnSupport(const std::shared_ptr<SupporterData>& data, int pointIndex);
    void DestroySupport();
    // Nothing while slot 0 holds a supporter.
    void RespawnSupport();
    // The four line-up recomputations, always in this order after a change.
    void CheckAndSetMaxElement();
    void AdjustSupportPostion();
    void AdjustMaxHP();
    void CheckAndAddSupportLeaderSkill();
    float GetMaxHpBeforeAdjust() const;
    void InitAssistSupportSkill();
    void AddAssiter();
    void RemoveAssiter();
    void OnAssisterChange(const std::shared_ptr<SupporterData>& assist);
    // AssistSupporter1..3 for points 1..3; none for any other index.
    SupporterSlot GetAssistDataBySupportIndex(int pointIndex) const;
    // Waits for the slot's supporter to finish its skill animation; ends at once for an empty slot.
    platform::Routine UseSupportSkill(int slot);
    // The first free member point 1..4, marked taken; 0 when all four are taken.
    int AllocTeamMemberAttachPoint();
    // Marks the point taken; an index outside 1..4 means point 4.
    platform::Transform* GetTeamMemberAttachPoint(int pointIndex);
    void ReleaseATeamMemberPoint(int pointIndex);
    void ReleaseAllPoint() { _attachPointIndexUsed = 0; }
    void BeTeamMember(Player* captain, bool useOwerPos);
    void BeCaptain();
    void ChangeSupporter(const std::shared_ptr<SupporterData>&, int) {}
    // Supporters by slot; slots 0 to 2 hold the line-up, 3 a duel's extra one.
    const std::array<platform::WeakRef<PlayerSupport>, 4>& Supports() const { return _supports; }
    PlayerSupportAssiter* Assiter() const { return _assiter.Get(); }
    int AttachPointIndexUsed() const { return _attachPointIndexUsed; }
    const std::vector<std::shared_ptr<PersonSkillData>>& LeaderSkills() const {
        return _leaderSkills;
    }

    // The run animation's loop message (sent up the hierarchy by the run state).
    void AnimMsgOnEnterRun();
    const platform::OperationTable* Operations() const override;

    Person* person() const { return _person.Get(); }
    AutoMoveHero* AutoMove() const { return _autoMove.Get(); }
    MakePlayer* Maker() const { return _makePlayer.Get(); }
    const SimpleUserData* Summary() const { return _summary.get(); }
    bool IsSpeedUp() const { return isSpeedUp; }
    bool AllMonsterKilled() const { return allMonsterKilled; }

    // Set by the creator before Init.
    bool autoRestoreHp = true;         // heal over 1.5 s at a level change and a wave's end
    bool IsSupportStandAlone = false;  // supporters keep their own HP (duels)
    bool UseSupportLeaderSkill = true;
    bool UseTmpArtifact = false;  // the player's temporary artifact in place of the equipped one
    bool PlaySoundEnable = false;
    bool IsAutoUseSkill = false;  // automatic casting from the start of the run
    float GlobalHpAddRation = 0;
    float GlobalAttackRation = 0;            // for attack and skill attack
    float GlobalHpAddRationForSupport = 0;   // the supporters' global HP ratio
    float GlobalAttackRationForSupport = 0;  // the supporters' attack and skill attack ratio
    bool IsUseSupport = true;
    bool UseMutilSupport = true;
    bool IsUseAssistSupport = true;
    bool IsInTowerMode = false;
    bool DisableElementRestrain = false;
    bool IsTeamMember = false;
    std::shared_ptr<UserData> InitData;
    platform::rx::ReactiveProperty<PersonAttack::TargetType> AtkTargetType{
        PersonAttack::TargetType::monster};

    platform::Event<Person*> OnAttacking;  // the target when an attack starts, null when it stops
    platform::Event<> OnPlayerDie;
    platform::Event<> OnPlayerRespawn;

    platform::WeakRef<platform::WeaponTrail> X_EffectSpeedUp;
    platform::WeakRef<platform::Animator> playerAnim;
    // Run and attack parameters of the animator off (the floor change's vanishing).
    void StopRunAndAttackAnim();
    platform::WeakRef<vCollectableMelee> Weapon;

protected:
    void OnDestroy() override;

private:
    class FaultLog;
    // Handlers on the actor, the attack driver and the mover, removed with them.
    struct HandlerTokens {
        platform::SubscriptionToken selected = 0, freed = 0, stop = 0, pathComplete = 0,
                                    errCheck = 0, normalHurt = 0, skillHurt = 0, normalHit = 0,
                                    skillHit = 0, restored = 0;
    };

    void BuildSummary(FaultLog& faults);
    // The maximum HP of the supporters present, which the hero's own carries.
    float SupportersMaxHp() const;
    void WriteArtifact(const ArtifactData& artifact, FaultLog& faults);
    std::shared_ptr<SkillList> BuildSkills(FaultLog& faults);
    // The store from `buffs`: the first build starts from an empty table; a rebuild keeps what
    // statuses and skills added since the last build, so their undo lands on the new base.
    void InitAttributes(const std::vector<BuffData>& buffs, bool firstBuild);
    // ArtifactChange at each change of the artifact's level (held in _artifactDisposables).
    void WatchArtifactLevel(const std::shared_ptr<ArtifactData>& artifact);
    void WireAttack();
    void WireMover();
    void WatchPlayer();
    void RegBattleInfoCallback();
    void TakeAnimator();
    // Init's step for the team: the line-up, the recomputations and the assist supporter.
    void InitTeam();
    void UpdateSupportCore(const std::shared_ptr<SupporterData>& newSupport, int slot);
    // The element, the four recomputations and the roster entry, after a line-up change.
    void RecomputeTeam();
    void SyncRosterSupports();
    void DestroySlot(int slot);
    // The supporter's row; a missing one is logged once per id for this hero.
    const Config::OneSupporter* SupporterConfig(std::uint32_t id) const;
    // Spawns into the slot unless another slot shows that supporter already.
    void FillSlot(const std::shared_ptr<SupporterData>& data, int slot);
    // Slots refused for a supporter shown elsewhere get it once it is free.
    void RefillRefusedSlots();
    void WireOwnReactions(bool wire);

    void OnAttackTargetSelect(Person* target);
    void OnAttackTargetFree();
    void OnAttackAnimBegine(int index);
    void OnStopAttack();
    void OnSkillUseEnd();
    void OnErrProc();
    void OnMoveSpeedChange(float speed);
    void OnDie(const MessageParamDie& message);
    void OnKillAllMonster();
    void OnBuffChange(const MessageParamBuffChange& message);
    void OnCurrentLevelChange();
    void Die();

    void PlayRunSound();
    void StopPlayRunSound();
    void SetAnimBool(const char* name, bool value);
    void SetAnimInt(const char* name, int value);
    platform::Routine RunSound();
    platform::Routine Recovery();
    platform::Routine ClearWaveFlag();

    platform::WeakRef<AutoMoveHero> _autoMove;
    platform::WeakRef<Person> _person;
    platform::WeakRef<PersonAttack> _personAtk;
    platform::WeakRef<MakePlayer> _makePlayer;
    platform::WeakRef<PersonAttribute> _attr;
    std::unique_ptr<SimpleUserData> _summary;
    std::shared_ptr<SkillList> _skills;
    platform::rx::CompositeDisposable _supportSubs;  // the line-up watches
    platform::rx::CompositeDisposable _playerSubs;
    platform::WeakRef<PlayerSupportAssiter> _assiter;
    std::array<platform::WeakRef<PlayerSupport>, 4> _supports;
    std::array<SupporterSlot, 4> _slotData;  // the line-up slot each supporter slot watches
    int _refusedSlots = 0;                   // bit k: slot k refused a supporter another slot shows
    std::vector<std::shared_ptr<PersonSkillData>> _leaderSkills;  // added to hero and supporters
    std::shared_ptr<PersonSkillData> _emptySkill = std::make_shared<PersonSkillData>();
    mutable std::set<std::uint32_t> _missingSupporters;  // ids without a row, reported once
    platform::rx::CompositeDisposable _artifactDisposables;
    HandlerTokens _handlers;
    bool isStarted = false;
    bool allMonsterKilled = false;  // for 1 s after a wave's end: no attack sound
    bool isSpeedUp = false;
    std::function<void()> OnSkillExit;
    bool isPlayRun = false;
    platform::Coroutine _playRunCor;
    bool _isLevelSupressAdd = false;
    float _hurtReduce = 0;
    float _attAddRatio = 0;
    int _attachPointIndexUsed = 0;  // bit k: member point k + 1 is taken
};

}  // namespace Orvex::Data
