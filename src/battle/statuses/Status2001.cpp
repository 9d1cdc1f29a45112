/*
 * Flags the actor as controlled, starts the animation, then breaks the cast and stops the actor.
 * Without an animator only the animation is skipped.
 */
#include "battle/statuses/Status2001.h"

#include "Configs/Status.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAnimator.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

void Status2001::Add() {
    _person->IsControlled = true;
    if (auto* animator = _person->personAnimator())
        animator->Play(StatusCfg()->animation());
    BreakCast();
    StopActor();
    SetEffect(PlayStatusEffect(_person->GetTransform()));
}

void Status2001::Remove() {
    StatusDuration::Remove();
    Release();
}

}  // namespace Orvex::Data
