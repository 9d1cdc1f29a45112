/*
 * Combines the inherited Freeze with a different place for the effect.
 */
#include "battle/statuses/Status2003.h"

#include "battle/actors/Person.h"

namespace Orvex::Data {

void Status2003::Add() {
    Freeze();
    PlayStatusEffect(_person->ViewRootBone);
}

}  // namespace Orvex::Data
