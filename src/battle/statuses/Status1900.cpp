/*
 * Sets the control flag and shows the effect, then clears both at the end.
 */
#include "battle/statuses/Status1900.h"

#include "battle/actors/Person.h"

namespace Orvex::Data {

void Status1900::Add() {
    _person->IsControlled = true;
    SetEffect(PlayStatusEffect(_person->GetTransform(), HeadOffset()));
}

void Status1900::Remove() {
    _person->IsControlled = false;
    EndStatusEffect(true);
}

}  // namespace Orvex::Data
