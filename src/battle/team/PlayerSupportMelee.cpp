/*
 * Steers a supporter for one step by choosing between running, attacking and standing still. A
 * fixed target comes first, then a locked owner or a controlled supporter, then the owner's fight,
 * and last the walk along with an owner that isn't attacking. CalcAdjustPos picks a place around
 * the owner's target, and the adjust point must be reached before the first attack.
 * _isLastStateAttack carries a running attack over to the next step.
 */
#include "battle/team/PlayerSupportMelee.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/team/Player.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::Vector3;
using State = Person::PersonState;

}  // namespace

void PlayerSupportMelee::Update() {
    StepView view;
    if (!BeginStep(view, false))
        return;
    auto* attack = view.attack;
    if (auto* fixed = FixedMoveTarget.Get()) {
        if (view.animatorOn) {
            Run();
            _moveTarget = fixed;
        }
        return;
    }
    if (view.ownerActor->state() == State::Lock || view.self->IsControlled) {
        Stop();
        return;
    }
    if (_isOwnerInAttack || _isStandAlone) {
        // Reaching the adjust point is needed to begin; afterwards range alone keeps the attack
        // going, even when the point moves away.
        if (_isEnemyInRange && (IsReachedAdjustPoint() || _isLastStateAttack)) {
            attack->CanTurnWhenTargetSelect = true;
            Attack();
            _isLastStateAttack = true;
            IsInAttackAnim = true;
        } else {
            _isLastStateAttack = false;
            if (view.animatorOn) {
                attack->CanTurnWhenTargetSelect = false;
                Run();
            }
            if (attack->TargetPerson() != nullptr)
                _moveTarget = RunTarget(GetAdjustPos());
            StandIfArrived();
        }
    } else {
        _isLastStateAttack = false;
        const float d2 = ATTACH_DISTANCE * ATTACH_DISTANCE;
        auto* own = attack->TargetPerson();
        // The null test on own must stay ahead of isDie, which would otherwise be called on a
        // missing target.
        if (AttachDot(view) < 0.5f || IsBehind(view) ||
            (view.D2 < d2 && view.ownerActor->state() == State::Idle) || own == nullptr ||
            own->isDie()) {
            Stop();
        } else {
            if (view.animatorOn)
                Run();
            _moveTarget =
                RunTarget(OwnerTarget() == nullptr ? view.owner->GetTransform() : GetAdjustPos());
            StandIfArrived();
        }
    }
    CheckTooFar(view.D2);
}

platform::Transform* PlayerSupportMelee::CalcAdjustPos() {
    auto* target = OwnerTarget();
    const float turn = _attachIndex == 1 ? 180.0f : _attachIndex == 2 ? 90.0f : 270.0f;
    // A target of radius 0.5 and an AttackDis of 2 give a reach of 1.7; without a target it is 0.
    const float reach =
        target != nullptr ? target->PhysicsRadius + _personAtk->AttackDis - 0.8f : 0;
    // The time stays: once the battle is 2 s old a target that moved 0.84 units is enough.
    return PlaceAdjustPoint(turn, reach);
}

}  // namespace Orvex::Data
