// The supporter's per-frame decision (run, attack or stand, and where to run), its adjust point
// beside the owner's target, its placement on the owner's member point and the checks that put a
// strayed supporter back. The step only sets the animator, the move target and the mover's switch;
// the run itself starts when the run animation cycles (AnimMsgOnEnterRun).
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/actors/DeathCollider.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "framework/FlintLog.h"
#include "framework/FlintUtils.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Ray.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::Vector3;
using State = Person::PersonState;

constexpr float TooFarSqr = 450;         // about 21.2 units from the owner
constexpr float LevelDifference = 0.5f;  // tower floors: another water level
constexpr float StuckInterval = 0.7f;
constexpr float StuckMove = 0.5f;
constexpr int StuckChecks = 3;
constexpr float PlaceSlack = 1e-3f;
constexpr float TouchSlack = 0.1f;     // controllers this near count as touching
constexpr float DetourMargin = 0.25f;  // past the mate's side by this much more than touching
constexpr float DetourReach = 0.5f;    // a side-step ends this near its point
constexpr float DetourTime = 1.5f;     // or after this long
constexpr float ReplanTime = 1.5f;     // a path without smoothing for this long
constexpr float ArriveReach = 0.5f;    // the mover's arrival distance

// How far apart two actors' centres stand when their controllers (and skins) just do not touch.
float ControllersApart(platform::GameObject& a, platform::GameObject& b) {
    float apart = 0;
    for (auto* actor : {&a, &b}) {
        if (auto* controller = actor->GetComponent<platform::CharacterController>())
            apart += controller->radius() + controller->skinWidth();
    }
    return apart;
}

// The maps' walls are a layer of their own: the rays that a wall should stop test both.
int SolidMask() {
    static const int mask =
        static_cast<int>(platform::LayerMask::GetMask({"Ground", "GroundWall"}).Value());
    return mask;
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    return Flint::FlintUtils::DistanceIgnoreY(a, b);
}

// The owner's supporter that holds `index`; of two the first in slot order counts.
PlayerSupport* SupporterAt(const Player& owner, int index) {
    for (const auto& slot : owner.Supports()) {
        auto* support = slot.Get();
        if (support != nullptr && support->AttachIndex() == index)
            return support;
    }
    return nullptr;
}

}  // namespace

// --- the step's outcomes ----------------------------------------------------------------------

bool PlayerSupport::AnimatorEnabled() const {
    auto* animator = playerAnim.Get();
    return animator != nullptr && animator->Enabled();
}

void PlayerSupport::SetAnimBool(const char* name, bool value) {
    if (auto* animator = playerAnim.Get())
        animator->SetBool(name, value);
}

void PlayerSupport::Stop() {
    SetAnimBool("IsAttack", false);
    SetAnimBool("IsRun", false);
    if (auto* mover = AutoMove())
        mover->ActiveMove(false);
}

void PlayerSupport::Run() {
    SetAnimBool("IsAttack", false);
    SetAnimBool("IsRun", true);
    _isInRunAnim = true;
}

void PlayerSupport::StandIfArrived() {
    auto* goal = _moveTarget.Get();
    if (goal == nullptr || goal != _adjustTarget.Get() ||
        FlatDistance(goal->Position(), GetTransform()->Position()) > ArriveReach)
        return;
    Stop();
    _isInRunAnim = false;
}

void PlayerSupport::Attack() {
    SetAnimBool("IsAttack", true);
    SetAnimBool("IsRun", false);
    if (auto* mover = AutoMove())
        mover->ActiveMove(false);
}

Person* PlayerSupport::OwnerTarget() const {
    auto* owner = AttachPlayer.Get();
    auto* actor = owner != nullptr ? owner->person() : nullptr;
    auto* attack = actor != nullptr ? actor->personAtk() : nullptr;
    auto* target = attack != nullptr ? attack->TargetPerson() : nullptr;
    return target != nullptr && !target->isDie() ? target : nullptr;
}

// --- the per-frame step -----------------------------------------------------------------------

bool PlayerSupport::BeginStep(StepView& view, bool waitForOwnerRun) {
    view.owner = AttachPlayer.Get();
    if (view.owner == nullptr || _isInSkill || (waitForOwnerRun && !view.owner->IsStartRun()) ||
        LockMove)
        return false;
    view.ownerActor = view.owner->person();
    view.self = person();
    view.attack = _personAtk.Get();
    if (view.ownerActor == nullptr || view.self == nullptr || view.attack == nullptr)
        return false;
    IsInAttackAnim = false;
    _isInRunAnim = false;
    view.position = GetTransform()->Position();
    view.ownerPosition = view.owner->GetTransform()->Position();
    view.D2 = (view.position - view.ownerPosition).SqrMagnitude();
    view.animatorOn = AnimatorEnabled();
    return true;
}

float PlayerSupport::AttachDot(const StepView& view) const {
    const Vector3 attach = _attachPos ? _attachPos->Position() : view.ownerPosition;
    return Vector3::Dot(view.position - view.ownerPosition, attach - view.ownerPosition);
}

bool PlayerSupport::IsBehind(const StepView& view) const {
    if (_attachIndex < 2)
        return false;
    auto* previous = SupporterAt(*view.owner, _attachIndex - 1);
    return previous != nullptr &&
           Vector3::Distance(previous->GetTransform()->Position(), view.ownerPosition) >
               Vector3::Distance(view.position, view.ownerPosition);
}

void PlayerSupport::Update() {
    StepView view;
    if (!BeginStep(view, true))
        return;
    auto* attack = view.attack;
    if (auto* fixed = FixedMoveTarget.Get()) {
        if (!view.animatorOn)
            return;
        Run();
        _moveTarget = fixed;
        CheckTooFar(view.D2);
        return;
    }
    if (view.ownerActor->state() == State::Lock || view.self->IsControlled) {
        if (!view.animatorOn)
            return;
        Stop();
        CheckTooFar(view.D2);
        return;
    }
    if (_isOwnerInAttack || _isStandAlone) {
        auto* target = attack->TargetPerson();
        if (_isEnemyInRange && target != nullptr) {
            const float stop = _StopDistance * _StopDistance;
            if ((target->GetTransform()->Position() - view.position).SqrMagnitude() <= stop ||
                _isLastStateAttack || _isMoveError) {
                attack->CanTurnWhenTargetSelect = true;
                if (view.animatorOn) {
                    Attack();
                    _isLastStateAttack = true;
                    _isMoveError = false;
                    IsInAttackAnim = true;
                }
                CheckTooFar(view.D2);
                return;
            }
            attack->CanTurnWhenTargetSelect = false;
        }
        if (view.animatorOn)
            Run();
        if (attack->TargetPerson() != nullptr)
            _moveTarget = RunTarget(GetAdjustPos());
        StandIfArrived();
        CheckTooFar(view.D2);
        return;
    }

    _isLastStateAttack = false;
    const float dot = AttachDot(view);
    const bool behind = IsBehind(view);
    const float d2 = ATTACH_DISTANCE * ATTACH_DISTANCE;
    bool stop = false;
    if (view.D2 < d2)
        stop = dot < 0.5f || view.ownerActor->state() == State::Idle || behind;
    else if (view.D2 < 4 * d2)
        stop = dot < 0.5f || behind;
    if (!stop) {
        auto* own = attack->TargetPerson();
        stop = own == nullptr || own->isDie();
    }
    if (stop) {
        Stop();
    } else {
        Run();
        _moveTarget =
            RunTarget(OwnerTarget() == nullptr ? view.owner->GetTransform() : GetAdjustPos());
        StandIfArrived();
    }
    CheckTooFar(view.D2);
}

void PlayerSupport::CheckTooFar(float sqrDistance) {
    if (!_enableErrorPosCheck)
        return;
    auto* owner = AttachPlayer.Get();
    if (sqrDistance > TooFarSqr) {
        Flint::FlintLog::LogWarning("support distance is too far away from owner");
        // The heights where it was and where its owner is: a supporter below the floor shows here.
        const double strayed = GetTransform()->Position().y;
        InitPos();
        BattleEventLog::Add(
            "reset", {GetGameObject()->Name(), "far"},
            {strayed, owner != nullptr ? owner->GetTransform()->Position().y : 0.0});
    }
    if (_isInTower && owner != nullptr &&
        std::fabs(GetTransform()->Position().y - owner->GetTransform()->Position().y) >
            LevelDifference) {
        Flint::FlintLog::LogWarning("support and owner is not in the same Water Level");
        InitPos();
        BattleEventLog::Add("reset", {GetGameObject()->Name(), "level"});
    }
    if (!_isInRunAnim) {
        _posErrCount = 0;
        return;
    }
    const float now = platform::Time::time();
    if (now - _lastCheckTime <= StuckInterval)
        return;
    const Vector3 position = GetTransform()->Position();
    if ((position - _lastCheckPos).Magnitude() < StuckMove) {
        if (++_posErrCount >= StuckChecks) {
            InitPos();
            _posErrCount = 0;
            BattleEventLog::Add("reset", {GetGameObject()->Name(), "stuck"});
        }
    } else {
        _posErrCount = 0;
    }
    _lastCheckPos = GetTransform()->Position();
    _lastCheckTime = now;
}

// --- the adjust point -------------------------------------------------------------------------

platform::Transform* PlayerSupport::AdjustObject() {
    if (!_adjustTarget)
        _adjustTarget = platform::GameObject::Create("adjustPos" + std::to_string(_attachIndex))
                            ->GetTransform();
    return _adjustTarget.Get();
}

Vector3 PlayerSupport::GroundPointOnRay(const Vector3& from, const Vector3& direction,
                                        float length) {
    platform::RaycastHit hit;
    if (length > 0 &&
        platform::Physics::Raycast(platform::Ray(from, direction), hit, length, SolidMask()))
        return hit.point;
    return from + direction.Normalized() * length;
}

platform::Transform* PlayerSupport::GetAdjustPos() {
    if (UseSelfAttackTarget) {
        auto* own = _personAtk ? _personAtk->TargetPerson() : nullptr;
        return own != nullptr ? own->GetTransform() : nullptr;
    }
    auto* target = OwnerTarget();
    if (target == nullptr)
        return _adjustTarget.Get();
    const float moved = (target->GetTransform()->Position() - _calcTargetPos).SqrMagnitude();
    if (moved > 4 || (moved > 0.7f && platform::Time::time() - _calcTargetTime > 2))
        return CalcAdjustPos();
    return _adjustTarget.Get();
}

platform::Transform* PlayerSupport::PlaceAdjustPoint(float turn, float reach) {
    auto* point = AdjustObject();
    auto* target = OwnerTarget();
    auto* owner = AttachPlayer.Get();
    if (target == nullptr || owner == nullptr)
        return nullptr;
    const Vector3 T = target->GetTransform()->Position();
    const Vector3 O = owner->GetTransform()->Position();
    const Vector3 direction = platform::Quaternion::AngleAxis(turn, Vector3::Up()) * (O - T);
    // The ray runs a unit up, the point stands at the target's height; one a wall stops keeps
    // the controller's width off it, so that the supporter can stand there.
    Vector3 at = GroundPointOnRay(T + Vector3::Up(), direction, reach);
    at.y = T.y;
    if (const float got = FlatDistance(at, T); got < reach - PlaceSlack) {
        float own = 0;
        if (auto* controller = GetComponent<platform::CharacterController>())
            own = controller->radius() + controller->skinWidth();
        at = T + Vector3(direction.x, 0, direction.z).Normalized() * std::max(0.0f, got - own);
    }
    point->SetPosition(at);
    _calcTargetPos = T;
    return point;
}

platform::Transform* PlayerSupport::CalcAdjustPos() {
    auto* point =
        PlaceAdjustPoint(static_cast<float>(_attachIndex) * 60 - 120, _StopDistance - 0.5f);
    if (point != nullptr)
        _calcTargetTime = platform::Time::time();
    return point;
}

bool PlayerSupport::IsReachedAdjustPoint() {
    if (UseSelfAttackTarget)
        return _isEnemyInRange;
    if (!_adjustTarget)
        CalcAdjustPos();
    auto* point = _adjustTarget.Get();
    if (point == nullptr)
        return false;
    if (Flint::FlintUtils::DistanceIgnoreY(point->Position(), GetTransform()->Position()) <= 1)
        return true;
    auto* mover = AutoMove();
    if (mover != nullptr && mover->target() == point && _isMoveError) {
        _isMoveError = false;
        return true;
    }
    return false;
}

// --- placement --------------------------------------------------------------------------------

void PlayerSupport::InitPos() {
    auto* owner = AttachPlayer.Get();
    if (owner == nullptr)
        return;
    auto* transform = GetTransform();
    const Vector3 ownerPosition = owner->GetTransform()->Position();
    transform->SetPosition(_attachPos ? _attachPos->Position() : ownerPosition);
    transform->SetRotation(owner->GetTransform()->Rotation());
    // The member point turns with the owner and may lie past a floor's edge or in a wall: without
    // ground under it (or with only a deadly one) the place moves toward the owner, stopping where
    // the two still stand apart: controllers put into each other can hold each other fast.
    const float apart = ControllersApart(*GetGameObject(), *owner->GetGameObject());
    _isDetouring = false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Vector3 here = transform->Position();
        const auto below = DeathCollider::ProbeGround(here, _hitInfo);
        if (below.count > 0 && !below.IsLoneDeadly())
            break;
        if (below.count == 0 && DeathCollider::ProbeGround(ownerPosition, _hitInfo).count == 0)
            break;  // no ground at the owner either: nowhere better
        Vector3 toward = ownerPosition - here;
        toward.y = 0;
        const float distance = toward.Magnitude();
        if (distance <= apart + PlaceSlack) {
            // At the owner's side and still off the ground: the first place around it that has.
            const Vector3 side = toward * (-1 / std::max(distance, PlaceSlack));
            for (int k = 1; k < 8; ++k) {
                const float turn = 45.0f * static_cast<float>((k + 1) / 2) * (k % 2 ? 1 : -1);
                const Vector3 at =
                    ownerPosition +
                    platform::Quaternion::AngleAxis(turn, Vector3::Up()) * side * apart;
                if (StandsOn(at)) {
                    transform->SetPosition(at);
                    break;
                }
            }
            break;
        }
        if (distance < 1e-3f)
            break;
        const Vector3 step = toward * (std::min(2.0f, distance - apart) / distance);
        transform->SetPosition({here.x + step.x, ownerPosition.y, here.z + step.z});
    }
    // The controller would otherwise keep the fall it had before the jump and sink through a floor
    // the attach point sits a little inside.
    if (auto* controller = GetComponent<platform::CharacterController>())
        controller->Teleport(transform->Position());
}

bool PlayerSupport::StandsOn(const Vector3& at) {
    const auto below = DeathCollider::ProbeGround(at, _hitInfo);
    return below.count > 0 && !below.IsLoneDeadly();
}

// --- the side-step past a team mate -----------------------------------------------------------
// Paths know the walls but not the actors: a mate standing in a corridor (a ranged one shooting
// from it) blocks the path through it for good, and the supporter behind, pressed between the
// mate and the wall, would push until the stuck check puts it back. On the mover's stuck report
// with a mate touching, the supporter runs to a point beside that mate first. Stuck with no mate
// touching, it is on a wall: smoothing rounds a door's corner into the wall there, so it searches
// without smoothing for a while, as the hero recovers.

platform::Transform* PlayerSupport::RunTarget(platform::Transform* goal) {
    auto* mover = AutoMove();
    const float now = platform::Time::time();
    const auto handOver = [&](platform::Transform* to) {
        if (mover == nullptr || to == nullptr || _isInSkill || !mover->MoveEnabled())
            return;
        mover->SetTarget(to, 0.5f, Vector3::Zero());
        // The mover's own stuck count starts again with the new way.
        mover->posErrCount = 0;
        mover->lastCheckPos = GetTransform()->Position();
        mover->lastCheckTime = now;
    };
    if (_replanUntil > 0 && now > _replanUntil) {
        _replanUntil = 0;
        if (mover != nullptr)
            mover->RestoreModifiler();
    }
    if (_isDetouring) {
        auto* point = _detour.Get();
        const bool stuck = _isMoveError;
        if (point != nullptr && !stuck && now - _detourStart <= DetourTime &&
            FlatDistance(point->Position(), GetTransform()->Position()) > DetourReach)
            return point;
        _isDetouring = false;
        _isMoveError = false;
        _detourFailed = stuck;
        handOver(goal);
        return goal;
    }
    if (!_isMoveError || goal == nullptr)
        return goal;
    auto* point = PlaceDetour();
    if (point == nullptr) {
        if (mover != nullptr && _replanUntil == 0 && mover->target() == goal) {
            _isMoveError = false;
            _replanUntil = now + ReplanTime;
            mover->SearchPathWithoutModifier();
        }
        return goal;
    }
    _isDetouring = true;
    _isMoveError = false;
    _detourStart = now;
    handOver(point);
    return point;
}

platform::Transform* PlayerSupport::PlaceDetour() {
    auto* owner = AttachPlayer.Get();
    if (owner == nullptr)
        return nullptr;
    auto* self = GetGameObject();
    const Vector3 here = GetTransform()->Position();
    // The team's actors whose controllers can hold this one (the hero walks through supporters).
    std::vector<platform::GameObject*> team;
    const auto consider = [&](platform::GameObject* other) {
        if (other != nullptr && other != self && other->ActiveInHierarchy() &&
            !platform::Physics::GetIgnoreLayerCollision(self->Layer(), other->Layer()))
            team.push_back(other);
    };
    consider(owner->GetGameObject());
    for (const auto& slot : owner->Supports()) {
        if (auto* support = slot.Get())
            consider(support->GetGameObject());
    }
    // The one it touches, and the one in the way of `point`, if any.
    const auto touching = [&](const Vector3& point, float slack) {
        platform::GameObject* found = nullptr;
        float nearest = 0;
        for (auto* other : team) {
            const float d = FlatDistance(other->GetTransform()->Position(), point);
            if (d <= ControllersApart(*self, *other) + slack && (found == nullptr || d < nearest)) {
                found = other;
                nearest = d;
            }
        }
        return found;
    };
    auto* mate = touching(here, TouchSlack);
    if (mate == nullptr)
        return nullptr;
    const Vector3 at = mate->GetTransform()->Position();
    Vector3 ahead = GetTransform()->Forward();
    ahead.y = 0;
    if (ahead.SqrMagnitude() < 1e-6f)
        ahead = Vector3(at.x - here.x, 0, at.z - here.z);
    if (ahead.SqrMagnitude() < 1e-6f)
        return nullptr;
    ahead = ahead.Normalized();
    const Vector3 across(-ahead.z, 0, ahead.x);
    float own = 0;
    if (auto* controller = GetComponent<platform::CharacterController>())
        own = controller->radius() + controller->skinWidth();
    // The side it already stands on first, unless a side-step there stuck last time.
    float first = Vector3::Dot(here - at, across) >= 0 ? 1.0f : -1.0f;
    if (_detourFailed)
        first = -first;
    for (const float sign : {first, -first}) {
        const Vector3 side = across * sign;
        // Beside the mate; where another mate stands there, beside that one (a pair shooting
        // side by side), as long as a wall leaves room for the whole controller.
        auto* by = mate;
        Vector3 point;
        bool room = true;
        for (int k = 0; k < 3 && by != nullptr; ++k) {
            const Vector3 from = by->GetTransform()->Position();
            const float beside = ControllersApart(*self, *by) + DetourMargin;
            platform::RaycastHit hit;
            if (platform::Physics::Raycast(platform::Ray(from + Vector3::Up() * 0.5f, side), hit,
                                           beside + own, SolidMask())) {
                room = false;
                break;
            }
            point = from + side * beside;
            by = touching(point, -PlaceSlack);
        }
        if (!room || by != nullptr || !StandsOn(point))
            continue;
        if (!_detour)
            _detour = platform::GameObject::Create("detourPos" + std::to_string(_attachIndex))
                          ->GetTransform();
        _detour->SetPosition(point);
        return _detour.Get();
    }
    return nullptr;
}

}  // namespace Orvex::Data
