/*
 * Holds the actor by switching its animator off, and reports the end through an optional callback.
 * Freeze is kept apart from the effect so that a derived status can reuse it.
 */
#include "battle/statuses/Status2002.h"

#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

void Status2002::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    // None is an empty entry, an empty callback or no entry at all.
    if (p.Count() > 1 && param[1].has_value())
        _onStatusRemoved = p.Get<Callback>(1, "callback");
    ControlStatus::Init(std::move(cfg), owner, param);
}

void Status2002::Freeze() {
    _person->IsControlled = true;
    if (_person->PlayerAnim != nullptr)
        _person->PlayerAnim->SetEnabled(false);
    BreakCast();
    StopActor();
}

void Status2002::Add() {
    Freeze();
    PlayStatusEffect(_person->GetTransform());
}

void Status2002::Remove() {
    StatusDuration::Remove();
    // Leaves before the animator, Release and the callback, so none of them touches a dying actor.
    if (_person->IsBeingDestroyed())
        return;
    if (_person->PlayerAnim != nullptr)
        _person->PlayerAnim->SetEnabled(true);
    Release();
    // Called last, so the callback finds the actor already released.
    if (_onStatusRemoved)
        _onStatusRemoved(std::any(_person));
}

}  // namespace Orvex::Data
