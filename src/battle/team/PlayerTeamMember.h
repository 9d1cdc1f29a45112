// A whole hero that follows another hero, its captain, instead of walking on its own: raid members
// behind the raid's captain, an encountered player behind the controlled one (ForceIdle) and the
// ghost heroes of two supporter skills. The member keeps its own actor, attack driver and mover;
// this component decides every frame where it runs and whether it attacks: near its member point
// while the captain walks, and while the captain fights a fresh adjust point around the captain's
// target every 5 s, walked to with normal attacks off.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/base/Vector3.h"
#include "platform/engine/NavPath.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

class AutoMoveHero;
class Person;
class PersonAttack;
class Player;

class PlayerTeamMember final : public Flint::FlintBehaviour {
public:
    static constexpr float ATTACH_DISTANCE = 6;     // stays this near its captain
    static constexpr float ADJUST_TIME_INTNAL = 5;  // seconds between adjust point requests

    PlayerTeamMember();
    ~PlayerTeamMember() override;

    void Init(Player* owner, bool useOwerPos);
    void InitPos();
    platform::Transform* GetAdjustPos();
    void StartCountForAdjust();
    void ResetCountDownAdjust();
    void CheckAdjustFinish();
    void OnCaptainIntoAttack(Person* target);
    void OnAttackTargetSelect(Person* target);
    void OnAttackTargetFree();
    void OnKillAllMonster();
    void OnSpawnMonsters();
    void OnMoveCompleted();
    void OnAdjustSearchPathComplete(platform::Transform* target, const platform::NavPath& path);
    void AnimMsgOnEnterRun();

    int AttachIndex() const { return _attachIndex; }
    bool NeedAdjustPos() const { return _needAdjustPos; }
    bool IsMoveingToAdjustPos() const { return _isMoveingToAdjustPos; }
    bool IsMoveingToAttachPos() const { return _isMoveingToAttachPos; }
    platform::Transform* MoveTarget() const { return _moveTarget.Get(); }
    platform::GameObject* AdjustTarget() const { return _adjustTarget.Get(); }

    const platform::OperationTable* Operations() const override;

    platform::WeakRef<Player> Captain;       // the followed hero
    platform::WeakRef<Player> AttachPlayer;  // the member's own hero
    bool ForceIdle = false;                  // never attacks, only keeps near its member point

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetAnimBool(const char* name, bool value);
    void Stop();
    void RunTo(platform::Transform* target);
    Person* MemberActor() const;
    void Unwire();

    platform::WeakRef<AutoMoveHero> _autoMove;
    platform::WeakRef<PersonAttack> _personAtk;  // never set
    platform::WeakRef<platform::Animator> playerAnim;
    bool _isOwnerInAttack = false;
    bool _isEnemyInRange = false;
    platform::WeakRef<platform::Transform> _moveTarget;
    platform::WeakRef<platform::GameObject> _adjustTarget;
    int _attachIndex = 0;
    bool _useOwerPos = false;
    platform::WeakRef<platform::Transform> _attachPos;
    platform::rx::CompositeDisposable _sub;
    bool _needAdjustPos = false;
    bool _isMoveingToAttachPos = false;
    bool _isMoveingToAdjustPos = false;
    bool _isStartCountDown = false;
    float t = 0;  // game time the countdown started
    platform::Vector3 _lastPointOnAdjustPath;

    struct Tokens {
        platform::SubscriptionToken captain = 0, selected = 0, freed = 0, moved = 0, path = 0;
    };
    Tokens _tokens;
    platform::WeakRef<PersonAttack> _memberAttack;  // where the target handlers were added
};

}  // namespace Orvex::Data
