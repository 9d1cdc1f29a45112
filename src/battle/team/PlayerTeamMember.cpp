/*
 * Steers the follower each frame from flags set by event handlers, the distance to the captain and
 * a timer that asks for new adjust points. Init subscribes to the captain, the message broker, the
 * member's attack driver and its mover; Unwire undoes this at the start of Init and in OnDestroy.
 * Update sets animator flags and stores a move target, which the mover receives later, in
 * AnimMsgOnEnterRun. Until Captain is set, which Init does, Update and InitPos return early.
 */
#include "battle/team/PlayerTeamMember.h"

#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "framework/FlintLog.h"
#include "framework/FlintUtils.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Ray.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

using platform::Vector3;
using State = Person::PersonState;

// Compared with a squared distance: 21 units give 441 and trigger the jump back, 19 give 361 and
// do not.
constexpr float TooFarSqr = 400;  // 20 units from the captain

}  // namespace

PlayerTeamMember::PlayerTeamMember() = default;
PlayerTeamMember::~PlayerTeamMember() = default;

Person* PlayerTeamMember::MemberActor() const {
    auto* hero = AttachPlayer.Get();
    return hero != nullptr ? hero->person() : nullptr;
}

void PlayerTeamMember::Init(Player* owner, bool useOwerPos) {
    // Made a member again (of another captain): the old captain's handlers and point go first.
    Unwire();
    // Unwire reads the old Captain and _attachIndex, so neither may be overwritten before it has
    // run.
    Captain = owner;
    _useOwerPos = useOwerPos;
    AttachPlayer = GetComponent<Player>();
    _tokens.captain =
        owner->OnAttacking.Subscribe([this](Person* target) { OnCaptainIntoAttack(target); });
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { OnKillAllMonster(); })
        .AddTo(_sub);
    broker.Receive<MessageParamSpawnNewMonsters>()
        .Subscribe([this](const MessageParamSpawnNewMonsters&) { OnSpawnMonsters(); })
        .AddTo(_sub);
    // A fight already under way raised its event before this subscription, so the starting flag
    // comes from the captain's actor state.
    auto* captainActor = owner->person();
    _isOwnerInAttack = captainActor != nullptr && captainActor->state() == State::Attacking;
    // The index also picks the member's angle in GetAdjustPos and is handed back in Unwire, so it
    // must not change in between.
    _attachIndex = owner->AllocTeamMemberAttachPoint();
    _attachPos = owner->GetTeamMemberAttachPoint(_attachIndex);
    auto* actor = MemberActor();
    playerAnim = actor != nullptr ? actor->PlayerAnim : nullptr;
    if (auto* attack = actor != nullptr ? actor->personAtk() : nullptr) {
        _memberAttack = attack;
        _tokens.selected = attack->OnAttackTargetSelected.Subscribe(
            [this](Person* t) { OnAttackTargetSelect(t); });
        _tokens.freed = attack->OnAttackTargetFree.Subscribe([this] { OnAttackTargetFree(); });
    }
    _autoMove = GetComponent<AutoMoveHero>();
    if (auto* mover = _autoMove.Get())
        _tokens.moved = mover->OnMoveCompleted.Subscribe([this] { OnMoveCompleted(); });
}

// --- handlers ---------------------------------------------------------------------------------

void PlayerTeamMember::OnCaptainIntoAttack(Person* target) {
    // A null target, as raised when a target is let go, does not end the fight: the flag stays
    // until OnKillAllMonster or a new Init.
    if (target != nullptr)
        _isOwnerInAttack = true;
}

void PlayerTeamMember::OnKillAllMonster() {
    _isOwnerInAttack = false;
}

void PlayerTeamMember::OnSpawnMonsters() {
    if (auto* mover = _autoMove.Get())
        mover->ResetAutoSearch();
}

void PlayerTeamMember::OnAttackTargetSelect(Person* target) {
    _isEnemyInRange = true;
    if (auto* hero = AttachPlayer.Get())
        hero->OnAttacking.Invoke(target);
}

void PlayerTeamMember::OnAttackTargetFree() {
    _isEnemyInRange = false;
    if (auto* hero = AttachPlayer.Get())
        hero->OnAttacking.Invoke(nullptr);
}

// Runs from the mover's event and from CheckAdjustFinish. Attacks go back on just for an adjust
// walk, since that walk is what turned them off in Update.
void PlayerTeamMember::OnMoveCompleted() {
    _isMoveingToAttachPos = false;
    if (_isMoveingToAdjustPos) {
        if (auto* actor = MemberActor())
            actor->ActiveAttack(true);
        _isMoveingToAdjustPos = false;
    }
}

// Reached by name through the Operations table. RunTo and Update merely choose the target and set
// IsRun; here the mover is switched on and given it.
void PlayerTeamMember::AnimMsgOnEnterRun() {
    auto* mover = _autoMove.Get();
    if (mover == nullptr)
        return;
    mover->ActiveMove(true);
    mover->SetTarget(_moveTarget.Get(), 0.5f, Vector3::Zero());
}

// Failed or empty paths and paths to other targets are ignored and the subscription stays, so a
// later match can still be taken. The first match ends the subscription, and its last point
// becomes the goal for CheckAdjustFinish.
void PlayerTeamMember::OnAdjustSearchPathComplete(platform::Transform* target,
                                                  const platform::NavPath& path) {
    auto* adjust = _adjustTarget.Get();
    if (path.error || path.vectorPath.empty() || adjust == nullptr ||
        target != adjust->GetTransform())
        return;
    _lastPointOnAdjustPath = path.vectorPath.back();
    if (auto* mover = _autoMove.Get())
        mover->OnSearchPathComplete.Unsubscribe(_tokens.path);
    _tokens.path = 0;
}

// --- adjust point timing ----------------------------------------------------------------------

void PlayerTeamMember::StartCountForAdjust() {
    const float now = platform::Time::time();
    // The first call of a fight passes at once because no countdown runs. After a request at 10 s,
    // a call at 15 s still returns (5 <= 5) and one at 15.1 s asks again.
    if (_isStartCountDown && now - t <= ADJUST_TIME_INTNAL)
        return;
    _needAdjustPos = true;
    _isStartCountDown = true;
    t = now;
}

void PlayerTeamMember::ResetCountDownAdjust() {
    // Clearing this flag is what lets the next fight ask for a point on its first frame.
    _isStartCountDown = false;
    t = platform::Time::time();
    _needAdjustPos = false;
}

void PlayerTeamMember::CheckAdjustFinish() {
    // Height is left out, and the goal is the end of the found path rather than the adjust point,
    // so a path that stops short still counts.
    if (Flint::FlintUtils::DistanceIgnoreY(_lastPointOnAdjustPath, GetTransform()->Position()) <
        2) {
        OnMoveCompleted();
        return;
    }
    auto* adjust = _adjustTarget.Get();
    RunTo(adjust != nullptr ? adjust->GetTransform() : nullptr);
}

platform::Transform* PlayerTeamMember::GetAdjustPos() {
    // Created once and then moved for later requests, so the path handler can recognise it by its
    // transform.
    if (!_adjustTarget)
        _adjustTarget = platform::GameObject::Create("adjustPos" + std::to_string(_attachIndex));
    auto* point = _adjustTarget->GetTransform();
    auto* captain = Captain.Get();
    auto* captainActor = captain != nullptr ? captain->person() : nullptr;
    auto* captainAttack = captainActor != nullptr ? captainActor->personAtk() : nullptr;
    auto* target = captainAttack != nullptr ? captainAttack->TargetPerson() : nullptr;
    if (target == nullptr) {
        point->SetPosition(GetTransform()->Position());
        return point;
    }
    const Vector3 T = target->GetTransform()->Position();
    const Vector3 C = captain->GetTransform()->Position();
    // The direction from target to captain, turned by 120 degrees per index. With the target at
    // the origin, the captain at (0, 0, 4), r 2 and no ground hit, index 0 gets (0, 0, 2).
    const Vector3 direction =
        platform::Quaternion::AngleAxis(static_cast<float>(_attachIndex) * 120, Vector3::Up()) *
        (C - T);
    auto* actor = MemberActor();
    auto* attack = actor != nullptr ? actor->personAtk() : nullptr;
    const float r = target->PhysicsRadius + (attack != nullptr ? attack->AttackDis : 0);
    static const int ground = static_cast<int>(platform::LayerMask::GetMask({"Ground"}).Value());
    platform::RaycastHit hit;
    // Ground met within r pulls the point in to the hit; otherwise it lies r away from the target.
    if (r > 0 && platform::Physics::Raycast(platform::Ray(T, direction), hit, r, ground))
        point->SetPosition(hit.point);
    else
        point->SetPosition(T + direction.Normalized() * r);
    return point;
}

void PlayerTeamMember::InitPos() {
    auto* captain = Captain.Get();
    if (captain == nullptr)
        return;
    // Without a live member point the captain's own position is used.
    auto* at = _useOwerPos || !_attachPos ? captain->GetTransform() : _attachPos.Get();
    if (auto* controller = GetComponent<platform::CharacterController>())
        controller->Teleport(at->Position());
    else
        GetTransform()->SetPosition(at->Position());
}

// --- the per-frame step -----------------------------------------------------------------------

void PlayerTeamMember::SetAnimBool(const char* name, bool value) {
    if (auto* animator = playerAnim.Get())
        animator->SetBool(name, value);
}

void PlayerTeamMember::Stop() {
    SetAnimBool("IsAttack", false);
    SetAnimBool("IsRun", false);
    if (auto* mover = _autoMove.Get())
        mover->ActiveMove(false);
}

void PlayerTeamMember::RunTo(platform::Transform* target) {
    SetAnimBool("IsAttack", false);
    SetAnimBool("IsRun", true);
    _moveTarget = target;
}

// The cases are tried by priority: locked, ForceIdle, captain fighting, captain not fighting. The
// first two return early and so skip the too-far jump at the end.
void PlayerTeamMember::Update() {
    auto* captain = Captain.Get();
    auto* actor = MemberActor();
    if (captain == nullptr || actor == nullptr || actor->isDie())
        return;
    if (actor->state() == State::Lock) {
        Stop();
        return;
    }
    const float d2 = ATTACH_DISTANCE * ATTACH_DISTANCE;
    const float D2 =
        (GetTransform()->Position() - captain->GetTransform()->Position()).SqrMagnitude();
    if (ForceIdle) {
        SetAnimBool("IsAttack", false);
        if (D2 > d2) {
            SetAnimBool("IsRun", true);
            _moveTarget = _attachPos;
            _isMoveingToAttachPos = true;
        } else {
            SetAnimBool("IsRun", false);
            if (auto* mover = _autoMove.Get())
                mover->ActiveMove(false);
        }
        return;
    }
    if (_isOwnerInAttack) {
        // The timer runs first and its request outranks the other branches, so a new point is set
        // even during a walk to the previous one or with an enemy in range.
        StartCountForAdjust();
        if (_needAdjustPos) {
            _needAdjustPos = false;
            GetAdjustPos();
            _isMoveingToAdjustPos = true;
            // OnMoveCompleted turns attacks on again if _isMoveingToAdjustPos is set, so the flag
            // and this call belong together.
            actor->ActiveAttack(false);
            if (auto* mover = _autoMove.Get()) {
                // An earlier request may still be waiting for its path; dropping its token first
                // keeps one handler on the event.
                mover->OnSearchPathComplete.Unsubscribe(_tokens.path);
                _tokens.path = mover->OnSearchPathComplete.Subscribe(
                    [this](platform::Transform* target, const platform::NavPath& path) {
                        OnAdjustSearchPathComplete(target, path);
                    });
            }
        } else if (_isMoveingToAdjustPos) {
            CheckAdjustFinish();
        } else if (_isEnemyInRange) {
            SetAnimBool("IsAttack", true);
            SetAnimBool("IsRun", false);
            if (auto* mover = _autoMove.Get())
                mover->ActiveMove(false);
        } else {
            SetAnimBool("IsAttack", false);
            SetAnimBool("IsRun", true);
            auto* captainActor = captain->person();
            auto* captainAttack = captainActor != nullptr ? captainActor->personAtk() : nullptr;
            if (auto* target = captainAttack != nullptr ? captainAttack->TargetPerson() : nullptr)
                _moveTarget = target->GetTransform();
        }
    } else {
        ResetCountDownAdjust();
        // The walk flag holds off Stop: an idle member 5 units away (25 < 36) whose walk has not
        // completed is left to finish it.
        if (D2 >= d2 || actor->state() != State::Idle) {
            RunTo(_attachPos.Get());
            _isMoveingToAttachPos = true;
        } else if (!_isMoveingToAttachPos) {
            Stop();
        }
    }
    if (D2 > TooFarSqr) {
        Flint::FlintLog::LogWarning(GetGameObject()->Name() +
                                    "distance is too far away from owner");
        InitPos();
    }
}

// --- tear-down --------------------------------------------------------------------------------

void PlayerTeamMember::Unwire() {
    if (auto* captain = Captain.Get()) {
        captain->OnAttacking.Unsubscribe(_tokens.captain);
        captain->ReleaseATeamMemberPoint(_attachIndex);
    }
    if (auto* attack = _memberAttack.Get()) {
        attack->OnAttackTargetSelected.Unsubscribe(_tokens.selected);
        attack->OnAttackTargetFree.Unsubscribe(_tokens.freed);
    }
    if (auto* mover = _autoMove.Get()) {
        mover->OnMoveCompleted.Unsubscribe(_tokens.moved);
        mover->OnSearchPathComplete.Unsubscribe(_tokens.path);
    }
    _tokens = {};
    // Cleared rather than disposed, because Init adds new subscriptions to it straight after;
    // OnDestroy disposes it.
    _sub.Clear();
}

void PlayerTeamMember::OnDestroy() {
    // Stop may have left the mover off and an adjust walk the attacks, so both are switched on for
    // a hero that outlives this component.
    if (auto* mover = _autoMove.Get())
        mover->ActiveMove(true);
    if (auto* actor = MemberActor())
        actor->ActiveAttack(true);
    Unwire();
    _sub.Dispose();
    // The member created this object and holds it by a weak ref, so it has to be destroyed
    // explicitly.
    if (auto* adjust = _adjustTarget.Get())
        platform::GameObject::Destroy(adjust);
}

const platform::OperationTable* PlayerTeamMember::Operations() const {
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgOnEnterRun", &PlayerTeamMember::AnimMsgOnEnterRun);
    return &table;
}

}  // namespace Orvex::Data
