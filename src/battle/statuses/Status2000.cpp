/*
 * Flags the actor as controlled, halts it and breaks its cast before showing the effect; Release
 * undoes the control.
 */
#include "battle/statuses/Status2000.h"

#include "battle/actors/Person.h"

namespace Orvex::Data {

void Status2000::Add() {
    _person->IsControlled = true;
    StopActor();
    BreakCast();
    SetEffect(PlayStatusEffect(_person->GetTransform(), HeadOffset()));
    ShowFloatingInfo();
}

void Status2000::Remove() {
    EndStatusEffect(true);
    Release();
}

}  // namespace Orvex::Data
